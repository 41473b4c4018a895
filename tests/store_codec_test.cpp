#include "platform/Fehler.h"
#include "store/Datensatz.h"
#include "store/Gleitzahl6.h"
#include "store/Text1252.h"

#include <gtest/gtest.h>

#include <random>

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

Gleitzahl6Bytes B(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, std::uint8_t e, std::uint8_t f) {
    return Gleitzahl6Bytes{a, b, c, d, e, f};
}

QString hex(const Gleitzahl6Bytes& b) {
    QString s;
    for (auto x : b)
        s += QStringLiteral("%1 ").arg(x, 2, 16, QLatin1Char('0')).toUpper();
    return s.trimmed();
}

long double p2(int e) { return ldexpl(1.0L, e); }

} // namespace

// ---- code page 1252 ----

TEST(Text1252, JedesByteUeberlebtDieHinUndRueckreise) {
    QByteArray alle;
    for (int b = 0; b < 256; ++b)
        alle.append(char(b));
    const QString text = aus1252(alle);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(nach1252(text), alle);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(static_cast<unsigned char>(zeichenNach1252(text.at(b))), b) << b;
}

TEST(Text1252, TabelleStattLatin1) {
    struct Fall { unsigned char byte; char16_t zeichen; };
    const Fall faelle[] = {
        {0x41, u'A'},     {0x80, u'€'},     {0x81, 0x0081},   {0x82, u'‚'},     {0x83, u'ƒ'},
        {0x84, u'„'},     {0x85, u'…'},     {0x8A, u'Š'},     {0x8C, u'Œ'},     {0x8D, 0x008D},
        {0x8E, u'Ž'},     {0x8F, 0x008F},   {0x90, 0x0090},   {0x91, u'‘'},     {0x93, u'“'},
        {0x94, u'”'},     {0x96, u'–'},     {0x97, u'—'},     {0x99, u'™'},     {0x9D, 0x009D},
        {0x9F, u'Ÿ'},     {0xA0, 0x00A0},   {0xC4, u'Ä'},     {0xDF, u'ß'},     {0xFC, u'ü'},
        {0xFF, u'ÿ'},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(aus1252(QByteArray(1, char(f.byte))).at(0).unicode(), f.zeichen) << int(f.byte);
        EXPECT_EQ(static_cast<unsigned char>(zeichenNach1252(QChar(f.zeichen))), f.byte) << int(f.byte);
    }
}

TEST(Text1252, ZeichenOhneByteNieAlsFragezeichen) {
    // U+0080 and U+009F are C1 codes whose bytes carry other characters; Ā, Ω have no byte at all
    EXPECT_EQ(zeichenNach1252(QChar(0x0080)), '?');
    EXPECT_EQ(zeichenNach1252(QChar(0x009F)), '?');
    // a text takes its transliterated form: a letter's Latin form, else a blank
    EXPECT_EQ(nach1252(QStringLiteral("Ā-Ω")), QByteArray("A- "));
    // a character outside the BMP is one character: one blank
    EXPECT_EQ(nach1252(QStringLiteral("a\U0001F600b")), QByteArray("a b"));
    // a lone surrogate is one unknown character
    QString einsam = QStringLiteral("x");
    einsam.append(QChar(0xD800));
    EXPECT_EQ(nach1252(einsam), QByteArray("x "));
    EXPECT_EQ(nach1252(QStringLiteral("Größe 5 €")), QByteArray("Gr\xF6\xDF" "e 5 \x80"));
    EXPECT_TRUE(aus1252(nullptr, 3).isEmpty());
}

// ---- Gleitzahl6 ----

TEST(Gleitzahl6, BekannteBeispieleUndKodiertabelle) {
    struct Fall { long double wert; Gleitzahl6Bytes bytes; };
    const Fall faelle[] = {
        {13.7603L, B(0x84, 0x32, 0x55, 0x30, 0x2A, 0x5C)},
        {10.0L, B(0x84, 0, 0, 0, 0, 0x20)},
        {-10.0L, B(0x84, 0, 0, 0, 0, 0xA0)},
        {1.0L, B(0x81, 0, 0, 0, 0, 0)},
        {-1.0L, B(0x81, 0, 0, 0, 0, 0x80)},
        {0.5L, B(0x80, 0, 0, 0, 0, 0)},
        {1.5L, B(0x81, 0, 0, 0, 0, 0x40)},
        {0.0L, B(0, 0, 0, 0, 0, 0)},
        {-0.0L, B(0, 0, 0, 0, 0, 0)},
        // exactly half-way between two 39-bit fractions: away from zero, also when the lower one is even
        {1.0L + p2(-40), B(0x81, 1, 0, 0, 0, 0)},
        {-(1.0L + p2(-40)), B(0x81, 1, 0, 0, 0, 0x80)},
        {1.0L + 3 * p2(-40), B(0x81, 2, 0, 0, 0, 0)},
        {-(1.0L + 3 * p2(-40)), B(0x81, 2, 0, 0, 0, 0x80)},
        // a hair below the tie rounds down, a hair above it rounds up
        {1.0L + p2(-40) - p2(-63), B(0x81, 0, 0, 0, 0, 0)},
        {1.0L + p2(-40) + p2(-63), B(0x81, 1, 0, 0, 0, 0)},
        // carry into the exponent: 1.11..1 (40 ones) + tie rounds to 2
        {2.0L - p2(-40), B(0x82, 0, 0, 0, 0, 0)},
        {-(2.0L - p2(-40)), B(0x82, 0, 0, 0, 0, 0x80)},
        {2.0L - p2(-39), B(0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F)},
        // smallest storable magnitude 2^-128, and values that round up to it
        {p2(-128), B(0x01, 0, 0, 0, 0, 0)},
        {-p2(-128), B(0x01, 0, 0, 0, 0, 0x80)},
        {p2(-128) - p2(-169), B(0x01, 0, 0, 0, 0, 0)},
        // below 2^-128 after rounding: zero
        {p2(-128) - p2(-168), B(0, 0, 0, 0, 0, 0)},
        {p2(-128) - p2(-169) - p2(-190), B(0, 0, 0, 0, 0, 0)},
        {-p2(-129), B(0, 0, 0, 0, 0, 0)},
        {std::numeric_limits<long double>::denorm_min(), B(0, 0, 0, 0, 0, 0)},
        // largest storable value and those that round down to it
        {p2(127) - p2(87), B(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F)},
        {-(p2(127) - p2(87)), B(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF)},
        {p2(127) - p2(86) - p2(70), B(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F)},
    };
    for (const auto& f : faelle) {
        const Gleitzahl6Bytes b = Gleitzahl6Kodieren(f.wert);
        EXPECT_EQ(hex(b), hex(f.bytes)) << double(f.wert);
    }
}

TEST(Gleitzahl6, UeberlaufNaNUndUnendlichSindKonvertierungsfehler) {
    const long double faelle[] = {
        p2(127), -p2(127), p2(127) - p2(86) /* tie: rounds up to 2^127 */, p2(200),
        std::numeric_limits<long double>::max(), std::numeric_limits<long double>::infinity(),
        -std::numeric_limits<long double>::infinity(), std::numeric_limits<long double>::quiet_NaN(),
    };
    for (long double w : faelle)
        EXPECT_THROW(Gleitzahl6Kodieren(w), KonvertierungsFehler) << double(w);
    try {
        Gleitzahl6Kodieren(p2(130));
        FAIL();
    } catch (const KonvertierungsFehler& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Gleitkommaüberlauf"));
    }
    // a failed store leaves the bytes as they were
    std::uint8_t puffer[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_THROW(Gleitzahl6Schreiben(puffer, p2(127)), KonvertierungsFehler);
    EXPECT_EQ(puffer[0], 1);
    EXPECT_EQ(puffer[5], 6);
}

TEST(Gleitzahl6, Dekodiertabelle) {
    struct Fall { Gleitzahl6Bytes bytes; long double wert; };
    const Fall faelle[] = {
        {B(0, 0x12, 0x34, 0x56, 0x78, 0x9A), 0.0L}, // exponent 0 is zero whatever follows
        {B(0x81, 0, 0, 0, 0, 0), 1.0L},
        {B(0x80, 0, 0, 0, 0, 0x80), -0.5L},
        {B(0x84, 0, 0, 0, 0, 0x20), 10.0L},
        {B(0x81, 1, 0, 0, 0, 0), 1.0L + p2(-39)},
        {B(0x81, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF), -(2.0L - p2(-39))},
        {B(0x01, 0, 0, 0, 0, 0), p2(-128)},
        {B(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F), p2(127) - p2(87)},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Gleitzahl6Dekodieren(f.bytes), f.wert) << hex(f.bytes).toStdString();
    const std::uint8_t roh[6] = {0x84, 0x32, 0x55, 0x30, 0x2A, 0x5C};
    EXPECT_EQ(Gleitzahl6Lesen(roh), Gleitzahl6Dekodieren(B(0x84, 0x32, 0x55, 0x30, 0x2A, 0x5C)));
    EXPECT_FALSE(std::signbit(Gleitzahl6Dekodieren(B(0, 0, 0, 0, 0, 0x80))));
    // any bytes: (-1)^s x (1 + f / 2^39) x 2^(e - 129)
    std::mt19937_64 zufall(6);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t z = zufall();
        const Gleitzahl6Bytes b = B(std::uint8_t(z % 255 + 1), std::uint8_t(z >> 8), std::uint8_t(z >> 16),
                                    std::uint8_t(z >> 24), std::uint8_t(z >> 32), std::uint8_t(z >> 40));
        const std::uint64_t f = (z >> 8) & ((std::uint64_t(1) << 39) - 1);
        const long double soll = ldexpl(1.0L + ldexpl(static_cast<long double>(f), -39), int(b[0]) - 129);
        ASSERT_EQ(Gleitzahl6Dekodieren(b), (b[5] & 0x80) ? -soll : soll) << hex(b).toStdString();
    }
}

TEST(Gleitzahl6, KodierenWieMitFrexp) {
    // the encoder against the plain formula: round |wert| to 40 significant bits, a tie away
    // from zero, over random values of every stored magnitude and the edges around them
    auto soll = [](long double w) {
        Gleitzahl6Bytes b{};
        int e = 0;
        const long double m = frexpl(fabsl(w), &e);
        const std::uint64_t mant = static_cast<std::uint64_t>(ldexpl(m, 64));
        std::uint64_t r = (mant >> 24) + ((mant >> 23) & 1);
        if (r >> 40) {
            r >>= 1;
            ++e;
        }
        const int exp = e - 1 + 129;
        if (w == 0 || exp <= 0) return b;
        const std::uint64_t f = r - (std::uint64_t(1) << 39);
        b[0] = std::uint8_t(exp);
        for (int i = 0; i < 5; ++i) b[1 + i] = std::uint8_t(f >> (8 * i));
        if (std::signbit(w)) b[5] |= 0x80;
        return b;
    };
    std::mt19937_64 zufall(39);
    for (int i = 0; i < 100000; ++i) {
        const long double m = 0.5L + (zufall() >> 11) * 0x1p-54L + (zufall() >> 11) * 0x1p-107L;
        const long double w = ldexpl(m, int(zufall() % 250) - 127) * (zufall() & 1 ? -1 : 1);
        if (fabsl(w) >= p2(127)) continue;
        ASSERT_EQ(Gleitzahl6Kodieren(w), soll(w)) << double(w);
    }
    for (long double w : {p2(-128), nextafterl(p2(-128), 0), p2(-129), std::numeric_limits<long double>::denorm_min(),
                          -std::numeric_limits<long double>::min(), 1.0L, nextafterl(2.0L, 0)})
        EXPECT_EQ(Gleitzahl6Kodieren(w), soll(w)) << double(w);
}

TEST(Gleitzahl6, RundenIstSpeichernUndLesen) {
    // 13.7603 is not exact in 39 bits: the stored value differs from the long double
    const long double w = 13.7603L;
    const long double r = Gleitzahl6Runden(w);
    EXPECT_NE(r, w);
    EXPECT_LE(fabsl(r - w), p2(3 - 40));
    EXPECT_EQ(Gleitzahl6Runden(r), r);
    EXPECT_EQ(Gleitzahl6Runden(1.0L + p2(-40)), 1.0L + p2(-39));
    // every decoded value encodes back to its bytes
    for (long double v : {0.01L, -1234567.89L, 1e-30L, 3e37L}) {
        const auto b = Gleitzahl6Kodieren(v);
        EXPECT_EQ(Gleitzahl6Kodieren(Gleitzahl6Dekodieren(b)), b);
    }
}

TEST(Gleitzahl6, RundenGleichKodierenUndDekodieren) {
    // the same bits as the long way, over every stored magnitude, ties and the range's edges
    const auto gleich = [](long double w) {
        const long double soll = Gleitzahl6Dekodieren(Gleitzahl6Kodieren(w));
        const long double ist = Gleitzahl6Runden(w);
        return std::memcmp(&soll, &ist, 10) == 0;
    };
    std::mt19937_64 zufall(40);
    for (int i = 0; i < 100000; ++i) {
        long double m = 0.5L + (zufall() >> 11) * 0x1p-54L + (zufall() >> 11) * 0x1p-107L;
        if (i % 4 == 0) m = 0.5L + (zufall() >> 25) * 0x1p-40L + 0x1p-41L;  // a tie
        if (i % 4 == 1) m = 1.0L - (zufall() % 8) * 0x1p-64L;               // carries into the exponent
        const long double w = ldexpl(m, int(zufall() % 260) - 131) * (zufall() & 1 ? -1 : 1);
        if (fabsl(w) >= p2(127) - p2(86)) continue;
        ASSERT_TRUE(gleich(w)) << double(w);
    }
    for (long double w : {0.0L, -0.0L, p2(-128), nextafterl(p2(-128), 0), p2(-129), p2(-129) * 1.5L,
                          std::numeric_limits<long double>::denorm_min(), -std::numeric_limits<long double>::min(),
                          nextafterl(p2(127), 0) - p2(90), 1.0L, nextafterl(2.0L, 0)})
        EXPECT_TRUE(gleich(w)) << double(w);
    // reading in place decodes every byte pattern as the decoder does
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t z = zufall();
        Gleitzahl6Bytes b;
        for (int k = 0; k < 6; ++k) b[std::size_t(k)] = std::uint8_t(z >> (8 * k));
        if (i % 8 == 0) b[0] = 0;
        const long double soll = Gleitzahl6Dekodieren(b), ist = Gleitzahl6Lesen(b.data());
        ASSERT_EQ(std::memcmp(&soll, &ist, 10), 0) << hex(b).toStdString();
    }
    EXPECT_THROW(Gleitzahl6Runden(nextafterl(p2(127), 0)), KonvertierungsFehler);
    EXPECT_THROW(Gleitzahl6Runden(-p2(127)), KonvertierungsFehler);
}

// ---- Datensatz ----

TEST(Datensatz, ZahlenLittleEndianAnFestenStellen) {
    Datensatz d(16);
    d.setInt32(0, -2);
    d.setInt16(4, -300);
    d.setByte(6, 0xAB);
    d.setGleitzahl(8, 10.0L);
    EXPECT_EQ(d.bytes().left(8), QByteArray("\xFE\xFF\xFF\xFF\xD4\xFE\xAB\x00", 8));
    EXPECT_EQ(d.bytes().mid(8, 6), QByteArray("\x84\x00\x00\x00\x00\x20", 6));
    EXPECT_EQ(d.int32(0), -2);
    EXPECT_EQ(d.int16(4), -300);
    EXPECT_EQ(d.byte(6), 0xAB);
    EXPECT_EQ(d.gleitzahl(8), 10.0L);
    d.setInt32(12, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(d.int32(12), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(d.bytes().size(), 16);
}

TEST(Datensatz, BooleanJedesNichtNullByteIstWahr) {
    Datensatz d(QByteArray("\x00\x01\x02\xFF", 4));
    EXPECT_FALSE(d.boolean(0));
    EXPECT_TRUE(d.boolean(1));
    EXPECT_TRUE(d.boolean(2));
    EXPECT_TRUE(d.boolean(3));
    d.setBoolean(3, true);
    d.setBoolean(1, false);
    EXPECT_EQ(d.bytes(), QByteArray("\x00\x00\x02\x01", 4));
}

TEST(Datensatz, KurztextLaengeGeklemmtUndRestBleibt) {
    // length byte damaged: 255 with capacity 13 at the very end of the buffer
    QByteArray roh(2, 'x');
    roh.append(char(255));
    roh.append("ABCDEFGHIJKLM");
    Datensatz d(roh);
    ASSERT_EQ(d.groesse(), 16);
    EXPECT_EQ(d.kurztext(2, 13), QStringLiteral("ABCDEFGHIJKLM"));

    // writing a shorter text keeps the bytes behind it
    d.setKurztext(2, 13, QStringLiteral("Müller"));
    EXPECT_EQ(d.byte(2), 6);
    EXPECT_EQ(d.bytes().mid(3), QByteArray("M\xFCllerGHIJKLM"));
    EXPECT_EQ(d.kurztext(2, 13), QStringLiteral("Müller"));
    EXPECT_EQ(d.bytes().left(2), QByteArray("xx"));

    // too long: cut to the capacity in characters, nothing written past the field
    d.setKurztext(2, 5, QStringLiteral("Österreich"));
    EXPECT_EQ(d.byte(2), 5);
    EXPECT_EQ(d.kurztext(2, 5), QStringLiteral("Öster"));
    EXPECT_EQ(d.bytes().mid(8), QByteArray("rGHIJKLM"));

    // a surrogate pair counts as one character (without a byte of the code page: a blank)
    d.setKurztext(2, 3, QStringLiteral("\U0001F600ab"));
    EXPECT_EQ(d.kurztext(2, 3), QStringLiteral(" ab"));

    d.setKurztext(2, 13, QString());
    EXPECT_EQ(d.kurztext(2, 13), QString());
    EXPECT_EQ(d.bytes().mid(3, 3), QByteArray(" ab"));
}

TEST(Datensatz, ZugriffAusserhalbWirft) {
    Datensatz d(10);
    EXPECT_THROW(d.int32(7), std::out_of_range);
    EXPECT_THROW(d.int32(-1), std::out_of_range);
    EXPECT_THROW(d.setInt32(8, 1), std::out_of_range);
    EXPECT_THROW(d.int16(9), std::out_of_range);
    EXPECT_THROW(d.setInt16(10, 1), std::out_of_range);
    EXPECT_THROW(d.byte(10), std::out_of_range);
    EXPECT_THROW(d.setBoolean(10, true), std::out_of_range);
    EXPECT_THROW(d.gleitzahl(5), std::out_of_range);
    EXPECT_THROW(d.setGleitzahl(5, 1.0L), std::out_of_range);
    EXPECT_THROW(d.kurztext(5, 5), std::out_of_range);   // field runs past the end
    EXPECT_THROW(d.setKurztext(5, 5, "a"), std::out_of_range);
    EXPECT_THROW(d.kurztext(0, -1), std::out_of_range);
    EXPECT_NO_THROW(d.int32(6));
    EXPECT_NO_THROW(d.gleitzahl(4));
    EXPECT_NO_THROW(d.kurztext(4, 5));
    EXPECT_EQ(d.bytes(), QByteArray(10, '\0')); // failed writes changed nothing
    EXPECT_TRUE(Datensatz(QByteArray("ab")) == Datensatz(QByteArray("ab")));
}
