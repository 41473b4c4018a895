#pragma once
// ZQ_MIT_ASAN: 1 in a build with AddressSanitizer (gcc and clang tell it in different ways)
#if defined(__SANITIZE_ADDRESS__)
#define ZQ_MIT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZQ_MIT_ASAN 1
#endif
#endif
#ifndef ZQ_MIT_ASAN
#define ZQ_MIT_ASAN 0
#endif
