#include "store/Kennwort.h"
#include "platform/Fehler.h"
#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <algorithm>

namespace {
constexpr int SalzBytes = 12;   // 16 base64 characters
constexpr int HashBytes = 16;   // 22 base64 characters
constexpr int MaxIterationen = 999999;  // six digits keep the digest within 50 characters
const QString Praefix = QStringLiteral("$p2$");
int iterationen = 200000;

constexpr auto B64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

QByteArray pbkdf2(const QString& kennwort, const QByteArray& salz, int n) {
    const QByteArray pw = kennwort.toUtf8();
    QByteArray aus(HashBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(pw.constData(), int(pw.size()),
                          reinterpret_cast<const unsigned char*>(salz.constData()), int(salz.size()),
                          n, EVP_sha256(), HashBytes,
                          reinterpret_cast<unsigned char*>(aus.data())) != 1)
        throw LohnFehler(QStringLiteral("Kennwort konnte nicht verschlüsselt werden!"));
    return aus;
}

struct Zerlegt {
    int n = 0;
    QByteArray salz, hash;
};

bool zerlegen(const QString& s, Zerlegt& z) {
    if (!s.startsWith(Praefix)) return false;
    const QStringList teile = s.mid(Praefix.size()).split('$');
    if (teile.size() != 3) return false;
    const QString& zahl = teile[0];
    if (zahl.isEmpty() || zahl.size() > 6 ||
        !std::all_of(zahl.begin(), zahl.end(), [](QChar c) { return c >= '0' && c <= '9'; }))
        return false;
    z.n = zahl.toInt();
    if (z.n < 1) return false;
    auto b64 = [](const QString& t, QByteArray& aus, int laenge) {
        if (t.isEmpty()) return false;
        for (QChar c : t)
            if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != '+' && c != '/') return false;
        auto r = QByteArray::fromBase64Encoding(t.toLatin1(), B64 | QByteArray::AbortOnBase64DecodingErrors);
        if (!r || r.decoded.size() != laenge) return false;
        aus = r.decoded;
        return true;
    };
    return b64(teile[1], z.salz, SalzBytes) && b64(teile[2], z.hash, HashBytes);
}
}  // namespace

QString KennwortKuerzen(const QString& eingabe) { return eingabe.left(KennwortMaxLaenge); }

QString KennwortDigest(const QString& kennwort) {
    QByteArray salz(SalzBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salz.data()), SalzBytes) != 1)
        throw LohnFehler(QStringLiteral("Kennwort konnte nicht verschlüsselt werden!"));
    const int n = iterationen;
    const QByteArray hash = pbkdf2(KennwortKuerzen(kennwort), salz, n);
    return Praefix + QString::number(n) + '$' + QString::fromLatin1(salz.toBase64(B64)) + '$' +
           QString::fromLatin1(hash.toBase64(B64));
}

bool IstKennwortDigest(const QString& gespeichert) {
    Zerlegt z;
    return zerlegen(gespeichert, z);
}

bool KennwortPruefen(const QString& eingabe, const QString& gespeichert) {
    const QString e = KennwortKuerzen(eingabe);
    if (e.isEmpty() || gespeichert == QLatin1String("kalm")) return false;
    Zerlegt z;
    if (zerlegen(gespeichert, z)) {
        const QByteArray h = pbkdf2(e, z.salz, z.n);
        return CRYPTO_memcmp(h.constData(), z.hash.constData(), HashBytes) == 0;
    }
    // a password written in the clear by an earlier program: compared as it stands
    const QByteArray a = e.toUtf8(), b = gespeichert.toUtf8();
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

int KennwortIterationen() { return iterationen; }
void KennwortIterationenSetzen(int n) { iterationen = std::clamp(n, 1, MaxIterationen); }
