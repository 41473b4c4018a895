#include "store/Text1252.h"

#include "store/Umschrift.h"

#include <array>
#include <utility>

namespace {

// 80..9F; the five bytes without a character map to the C1 code point of the same value
constexpr char16_t obereHaelfte[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::array<char16_t, 256> tabelle = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[b] = (b >= 0x80 && b < 0xA0) ? obereHaelfte[b - 0x80] : char16_t(b);
    return t;
}();

} // namespace

char zeichenNach1252(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (int i = 0; i < 32; ++i)
        if (obereHaelfte[i] == u)
            return char(0x80 + i);
    return '?';
}

QString aus1252(const char* daten, int laenge) {
    QString s;
    if (!daten || laenge <= 0)
        return s;
    s.resize(laenge);
    QChar* z = s.data();
    for (int i = 0; i < laenge; ++i)
        z[i] = QChar(tabelle[static_cast<unsigned char>(daten[i])]);
    return s;
}

QString aus1252(const QByteArray& bytes) {
    return aus1252(bytes.constData(), int(bytes.size()));
}

QByteArray nach1252(const QString& text) {
    QByteArray b(text.size(), Qt::Uninitialized);
    const qsizetype n = nach1252(text, b.data());
    // a character without a byte: the text as the transliteration brings it into the code page
    // (what the windows showed the user before saving), never a "?" it was not given
    if (n < 0) return nach1252(Umschreiben(text, Zeichensatz::Cp1252).text);
    b.truncate(n);
    return b;
}

qsizetype nach1252(QStringView text, char* z) {
    const qsizetype n = text.size();
    qsizetype k = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            z[k++] = char(c.unicode());
            continue;
        }
        const char byte = zeichenNach1252(c);
        if (byte == '?') return -1;
        z[k++] = byte;
    }
    return k;
}

namespace {
// the eight places where ISO-8859-15 differs from ISO-8859-1
constexpr std::pair<char16_t, unsigned char> iso885915Abweichungen[8] = {
    {0x20AC, 0xA4}, {0x0160, 0xA6}, {0x0161, 0xA8}, {0x017D, 0xB4},
    {0x017E, 0xB8}, {0x0152, 0xBC}, {0x0153, 0xBD}, {0x0178, 0xBE},
};
}  // namespace

QString ausIso885915(const char* daten, qsizetype laenge) {
    QString t(laenge, Qt::Uninitialized);
    for (qsizetype i = 0; i < laenge; ++i) {
        const auto b = static_cast<unsigned char>(daten[i]);
        char16_t u = b;
        for (const auto& [zeichen, byte] : iso885915Abweichungen)
            if (byte == b) u = zeichen;
        t[i] = QChar(u);
    }
    return t;
}

char zeichenNachIso885915(QChar c) {
    const char16_t u = c.unicode();
    // the printable ASCII characters are themselves: none of them is among the eight
    if (u >= 0x20 && u < 0x7F) return char(u);
    for (const auto& [zeichen, byte] : iso885915Abweichungen)
        if (zeichen == u) return char(byte);
    if (u >= 0xA0) {
        if (u > 0xFF) return 0;
        for (const auto& a : iso885915Abweichungen)
            if (a.second == u) return 0;  // the Latin-1 character that gave up its place
        return char(u);
    }
    return 0;
}
