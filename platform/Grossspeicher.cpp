#include "platform/Grossspeicher.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <vector>

namespace {
constexpr std::size_t GrosseSeite = std::size_t(2) << 20;

// whether large pages pay on this machine: 0 not known yet (then not), 1 yes, 2 no
std::atomic<int> grosseSeiten{0};

// nanoseconds for the first touch of each large page's worth of n of fresh memory, asked for in
// large pages or not
std::vector<std::int64_t> ersteBeruehrung(bool gross, std::size_t n) {
    std::vector<std::int64_t> zeiten;
    void* p = ::mmap(nullptr, (n + 1) * GrosseSeite, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED)
        return zeiten;
    char* a = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(p) + GrosseSeite - 1)
                                      & ~std::uintptr_t(GrosseSeite - 1));
#ifdef MADV_HUGEPAGE
    if (gross)
        ::madvise(a, n * GrosseSeite, MADV_HUGEPAGE);
#endif
    for (std::size_t k = 0; k < n; ++k) {
        const auto anfang = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < GrosseSeite; i += 4096)
            static_cast<volatile char*>(a)[k * GrosseSeite + i] = 1;
        zeiten.push_back(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - anfang).count());
    }
    ::munmap(p, (n + 1) * GrosseSeite);
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten;
}
} // namespace

void GrosseSeitenPruefen() {
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        // On some virtual machines a small page's first touch costs more than clearing a large
        // page; on others, as long as the host has not yet backed the memory, a large page costs
        // several times its small pages, and only the first few are quick. The middle of six
        // large pages against small pages.
        const std::vector<std::int64_t> gross = ersteBeruehrung(true, 6);
        const std::vector<std::int64_t> klein = ersteBeruehrung(false, 2);
        grosseSeiten.store(!gross.empty() && !klein.empty() && gross[gross.size() / 2] < klein.back() ? 1 : 2);
    });
}

Grossspeicher::Grossspeicher(std::size_t bytes) {
    if (bytes < GrosseSeite / 4) {
        // a large page would cost more to clear than the small pages to touch
        groesse_ = std::max<std::size_t>(bytes, 1);
        daten_ = static_cast<char*>(std::calloc(groesse_, 1));
        if (!daten_)
            throw std::bad_alloc();
        return;
    }
    // whole large pages, and one more to align the start to one
    groesse_ = (std::max<std::size_t>(bytes, 1) + GrosseSeite - 1) / GrosseSeite * GrosseSeite;
    abbildungsgroesse_ = groesse_ + GrosseSeite;
    void* p = ::mmap(nullptr, abbildungsgroesse_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                     -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    abbildung_ = p;
    const std::uintptr_t a = (reinterpret_cast<std::uintptr_t>(p) + GrosseSeite - 1) & ~std::uintptr_t(GrosseSeite - 1);
    daten_ = reinterpret_cast<char*>(a);
#ifdef MADV_HUGEPAGE
    // only a hint: without large pages the memory is the same, page by page. The first large
    // page's worth stays in small pages: most buffers reserved for the worst case use a little.
    if (grosseSeiten.load(std::memory_order_relaxed) == 1 && groesse_ > GrosseSeite)
        ::madvise(daten_ + GrosseSeite, groesse_ - GrosseSeite, MADV_HUGEPAGE);
#endif
}

Grossspeicher::~Grossspeicher() {
    if (abbildung_)
        ::munmap(abbildung_, abbildungsgroesse_);
    else
        std::free(daten_);
}

namespace {
std::mutex lagerSperre;
std::vector<std::unique_ptr<Grossspeicher>>& lager() {
    // never destroyed: a buffer may come back while the program ends
    static auto* v = new std::vector<std::unique_ptr<Grossspeicher>>;
    return *v;
}
} // namespace

BehaltenerSpeicher::BehaltenerSpeicher(std::size_t bytes) {
    {
        const std::lock_guard<std::mutex> l(lagerSperre);
        auto& frei = lager();
        for (auto i = frei.begin(); i != frei.end(); ++i)
            if ((*i)->groesse() >= bytes) {
                speicher_ = std::move(*i);
                frei.erase(i);
                break;
            }
    }
    // a whole large page, so that every holder can take it again
    if (!speicher_)
        speicher_ = std::make_unique<Grossspeicher>(std::max(bytes, GrosseSeite));
}

BehaltenerSpeicher::BehaltenerSpeicher(Klein, std::size_t bytes) : speicher_(std::make_unique<Grossspeicher>(bytes)) {}

BehaltenerSpeicher::~BehaltenerSpeicher() {
    if (!speicher_)
        return;
    const std::lock_guard<std::mutex> l(lagerSperre);
    auto& frei = lager();
    if (frei.size() < Behalten && speicher_->groesse() >= GrosseSeite && speicher_->groesse() <= 2 * GrosseSeite)
        frei.push_back(std::move(speicher_));
}

void BehaltenerSpeicher::beruehren() {
    for (std::size_t i = 0; i < groesse(); i += 4096)
        static_cast<volatile char*>(daten())[i] = 0;
}

void ArbeitsspeicherVorwaermen(std::size_t bytes) {
    GrosseSeitenPruefen();
    static const bool eingestellt = [] {
        ::mallopt(M_MMAP_THRESHOLD, 4 << 20);
        ::mallopt(M_TRIM_THRESHOLD, 64 << 20);
        return true;
    }();
    (void)eingestellt;
    // blocks below the threshold, so they come from the heap and go back to it when freed
    constexpr std::size_t Block = std::size_t(1) << 20;
    std::vector<char*> bloecke;
    bloecke.reserve(bytes / Block + 1);
    for (std::size_t n = 0; n < bytes; n += Block) {
        auto* p = static_cast<char*>(std::malloc(Block));
        if (!p)
            break;
        for (std::size_t i = 0; i < Block; i += 4096)
            static_cast<volatile char*>(p)[i] = 0;
        bloecke.push_back(p);
    }
    for (char* p : bloecke)
        std::free(p);
}
