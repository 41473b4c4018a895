#pragma once
// The login password is kept only as a salted, slow one-way digest (PBKDF2-HMAC-SHA256),
// in a printable form of at most 50 characters: "$p2$" iterations "$" salt "$" hash
// (salt and hash in base64 without padding). It never equals "kalm".
#include <QString>

constexpr int KennwortMaxLaenge = 50;

// the entry as it is compared: cut to 50 characters
QString KennwortKuerzen(const QString& eingabe);
// a new digest of the password with a fresh random salt
QString KennwortDigest(const QString& kennwort);
// true when the stored value has the digest form
bool IstKennwortDigest(const QString& gespeichert);
// compares an entry with a stored value (digest, or a legacy clear-text password compared
// exactly); an empty entry never matches; "kalm" itself is not a password and never matches
bool KennwortPruefen(const QString& eingabe, const QString& gespeichert);

// iterations for new digests (default 200000, at most 999999); tests set fewer
int KennwortIterationen();
void KennwortIterationenSetzen(int n);
