#include "store/Umschrift.h"

#include "platform/Dialoge.h"
#include "store/Text1252.h"

#include <QHash>

#include <algorithm>

namespace {

bool asciiBuchstabeOderZiffer(char32_t u) {
    return (u >= U'a' && u <= U'z') || (u >= U'A' && u <= U'Z') || (u >= U'0' && u <= U'9');
}

unsigned char isoByte(char32_t u) {
    return u <= 0xFFFF ? static_cast<unsigned char>(zeichenNachIso885915(QChar(char16_t(u)))) : 0;
}

// Latin letters that no decomposition takes to a base letter
const QHash<char32_t, QString>& eigeneBuchstaben() {
    static const QHash<char32_t, QString> tabelle = {
        {U'Ø', QStringLiteral("O")},  {U'ø', QStringLiteral("o")},  {U'Æ', QStringLiteral("Ae")},
        {U'æ', QStringLiteral("ae")}, {U'Œ', QStringLiteral("Oe")}, {U'œ', QStringLiteral("oe")},
        {U'Ł', QStringLiteral("L")},  {U'ł', QStringLiteral("l")},  {U'Đ', QStringLiteral("D")},
        {U'đ', QStringLiteral("d")},  {U'Ð', QStringLiteral("D")},  {U'ð', QStringLiteral("d")},
        {U'Þ', QStringLiteral("Th")}, {U'þ', QStringLiteral("th")}, {U'ı', QStringLiteral("i")},
        {U'ĸ', QStringLiteral("q")},  {U'Ŋ', QStringLiteral("N")},  {U'ŋ', QStringLiteral("n")},
        {U'Ħ', QStringLiteral("H")},  {U'ħ', QStringLiteral("h")},  {U'Ŧ', QStringLiteral("T")},
        {U'ŧ', QStringLiteral("t")},  {U'ƒ', QStringLiteral("f")},  {U'Ə', QStringLiteral("E")},
        {U'ə', QStringLiteral("e")},  {U'ẞ', QStringLiteral("SS")}, {U'ȷ', QStringLiteral("j")},
        // umlauts and "ß" are written out where a set lacks them
        {U'ä', QStringLiteral("ae")}, {U'ö', QStringLiteral("oe")}, {U'ü', QStringLiteral("ue")},
        {U'Ä', QStringLiteral("Ae")}, {U'Ö', QStringLiteral("Oe")}, {U'Ü', QStringLiteral("Ue")},
        {U'ß', QStringLiteral("ss")},
    };
    return tabelle;
}

// signs of another kind whose plain form says the same: dashes, quotes, "&"
char16_t entsprechung(char32_t u) {
    switch (u) {
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015:
    case 0x2043: case 0x2212: case 0xFE58: case 0xFE63: case 0xFF0D:
        return u'-';
    case 0x0060: case 0x00B4: case 0x02B9: case 0x02BB: case 0x02BC: case 0x2018:
    case 0x2019: case 0x201A: case 0x201B: case 0x2032: case 0xFF07:
        return u'\'';
    case 0x00AB: case 0x00BB: case 0x201C: case 0x201D: case 0x201E: case 0x201F:
    case 0x2033: case 0xFF02:
        return u'"';
    case U'&':
        return u'+';
    default:
        break;
    }
    return QChar::category(u) == QChar::Separator_Space ? u' ' : 0;
}

bool zeichenzusatz(char32_t u) {
    const QChar::Category k = QChar::category(u);
    return k == QChar::Mark_NonSpacing || k == QChar::Mark_SpacingCombining || k == QChar::Mark_Enclosing;
}

// A letter's or digit's Latin form: its own entry, else its decomposition without accents when
// that is made of Latin letters and digits only; empty when it has none.
QString lateinischeForm(char32_t u) {
    if (const auto it = eigeneBuchstaben().constFind(u); it != eigeneBuchstaben().cend()) return *it;
    QString aus;
    for (const char32_t t : QString::fromUcs4(&u, 1).normalized(QString::NormalizationForm_KD).toUcs4()) {
        if (zeichenzusatz(t)) continue;
        if (asciiBuchstabeOderZiffer(t)) aus += QChar(char16_t(t));
        else if (const auto it = eigeneBuchstaben().constFind(t); it != eigeneBuchstaben().cend()) aus += *it;
        else return {};
    }
    return aus;
}

void einmal(QStringList& liste, const QString& text) {
    if (!liste.contains(text)) liste << text;
}

// what one character with the accents typed after it (von) becomes when the set lacks it
QString ersatz(char32_t basis, const QString& von, Zeichensatz satz, Umschrift& u) {
    const auto geaendert = [&](const QString& zu) {
        const bool neu = std::none_of(u.geaendert.begin(), u.geaendert.end(),
                                      [&](const Umschrift::Aenderung& a) { return a.von == von; });
        if (neu) u.geaendert.push_back({von, zu});
        return zu;
    };
    const QChar::Category k = QChar::category(basis);
    if (zeichenzusatz(basis) || k == QChar::Other_Format) return geaendert(QString());  // nothing to see
    if (ImZeichensatz(basis, satz)) return geaendert(QString::fromUcs4(&basis, 1));    // its accents dropped
    if (const char16_t e = entsprechung(basis); e && ImZeichensatz(e, satz)) return geaendert(QString(QChar(e)));
    const bool buchstabe = QChar::isLetter(basis);
    if (buchstabe || k == QChar::Number_DecimalDigit)
        if (const QString l = lateinischeForm(basis); !l.isEmpty()) return geaendert(l);
    einmal(buchstabe ? u.ohneLateinischeForm : u.ohneEntsprechung, von);
    return QStringLiteral(" ");
}

}  // namespace

bool ImZeichensatz(char32_t u, Zeichensatz satz) {
    switch (satz) {
    case Zeichensatz::Cp1252:
        if (u > 0xFFFF || (u >= 0xD800 && u <= 0xDFFF)) return false;
        return u == U'?' || zeichenNach1252(QChar(char16_t(u))) != '?';
    case Zeichensatz::Iso885915:
        return isoByte(u) != 0;
    case Zeichensatz::EldaAdresse: {
        const unsigned char b = isoByte(u);
        return (b >= 32 && b <= 126) || (b >= 160 && b <= 187) || (b >= 191 && b <= 224) || b >= 226;
    }
    case Zeichensatz::EldaName:
        return asciiBuchstabeOderZiffer(u) || u == U' ' || u == U'\'' || u == U'-' || u == U'.' || u == U'Ä'
               || u == U'Ö' || u == U'Ü' || u == U'ä' || u == U'ö' || u == U'ü' || u == U'ß';
    case Zeichensatz::Sepa:
        return asciiBuchstabeOderZiffer(u) || (u < 0x80 && QStringView(u"/-?:().,'+ ").contains(QChar(char16_t(u))));
    }
    return false;
}

Umschrift Umschreiben(const QString& text, Zeichensatz satz) {
    Umschrift u;
    // a text the set holds as it is: nothing to compose or change (no set holds an accent of
    // its own or half of a character beyond the plane)
    if (std::all_of(text.begin(), text.end(), [satz](QChar c) { return ImZeichensatz(c.unicode(), satz); })) {
        u.text = text;
        return u;
    }
    // composed first: a letter typed with a separate accent ("a" and U+0308) is the letter "ä"
    const QList<uint> z = text.normalized(QString::NormalizationForm_C).toUcs4();
    const qsizetype n = z.size();
    u.text.reserve(n);
    for (qsizetype i = 0; i < n;) {
        const char32_t basis = z[i];
        qsizetype ende = i + 1;
        bool imSatz = ImZeichensatz(basis, satz);
        if (!zeichenzusatz(basis))
            for (; ende < n && zeichenzusatz(z[ende]); ++ende) imSatz = imSatz && ImZeichensatz(z[ende], satz);
        const QString von = QString::fromUcs4(reinterpret_cast<const char32_t*>(z.constData() + i), ende - i);
        const QString zu = imSatz ? von : ersatz(basis, von, satz, u);
        u.text += zu;
        u.grenzen.push_back(u.text.size());
        i = ende;
    }
    return u;
}

bool DateitexteBestaetigen(std::vector<Dateitext>& texte) {
    std::vector<Umschrift> formen;
    QStringList fremd, geaendert;
    for (const Dateitext& t : texte) {
        formen.push_back(Umschreiben(t.text, Zeichensatz::Cp1252));
        const Umschrift& u = formen.back();
        if (!u.ohneLateinischeForm.isEmpty())
            fremd << QStringLiteral("%1: \"%2\" (%3)").arg(t.feld, t.text, u.ohneLateinischeForm.join(QStringLiteral(", ")));
        else if (!u.unveraendert())
            geaendert << QStringLiteral("%1: \"%2\" \u2192 \"%3\"").arg(t.feld, t.text, u.text);
    }
    if (!fremd.isEmpty()) {
        dialoge().Nachricht(QStringLiteral("Diese Eingaben enthalten Buchstaben ohne lateinische Schreibweise, die "
                                           "nicht gespeichert werden können:\n\n%1\n\nGeben Sie den Text bitte in "
                                           "lateinischer Schrift ein. Es wurde nichts gespeichert.")
                                .arg(fremd.join(u'\n')));
        return false;
    }
    if (!geaendert.isEmpty()
        && !dialoge().Frage(QStringLiteral("Diese Eingaben enthalten Zeichen, die die Datei nicht speichern kann. "
                                           "Gespeichert wird:\n\n%1\n\nSo speichern? Mit \"Nein\" können Sie die "
                                           "Eingaben ändern; es wird nichts gespeichert.")
                                .arg(geaendert.join(u'\n'))))
        return false;
    // a letter typed with a separate accent is stored composed without a question
    for (std::size_t i = 0; i < texte.size(); ++i) {
        if (texte[i].text == formen[i].text) continue;
        texte[i].text = formen[i].text;
        if (texte[i].uebernehmen) texte[i].uebernehmen(texte[i].text);
    }
    return true;
}
