#include "output/BerichtText.h"

#include "platform/Fehler.h"
#include "store/Globale.h"
#include "store/NeueDatei.h"
#include "store/Gleitzahl6.h"
#include "store/Satzdatei.h"
#include "store/Text1252.h"
#include "store/Zahlen.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace {
NeueDatei::Art erzeugteDatei() {
    NeueDatei::Art art;
    art.dauer = NeueDatei::Dauer::Fluechtig;
    return art;
}
} // namespace

std::unique_ptr<NeueDatei> ErzeugteDateiAnlegen(const QString& name) {
    return std::make_unique<NeueDatei>(DateinameAufloesen(name), erzeugteDatei());
}

BerichtText::BerichtText(const QString& datei)
    : ziel_(datei), puffer_(std::make_unique_for_overwrite<char[]>(std::size_t(Pufferbytes))) {}

BerichtText::~BerichtText() = default;

QString BerichtText::zielname() const { return ziel_.isEmpty() ? BerichtDateiName() : ziel_; }

void BerichtText::zeile(const QString& t) {
    text(t);
    zeilenende();
}

void BerichtText::zeilenende() { std::memcpy(platz(2), "\r\n", 2); }

void BerichtText::text(const QString& t) {
    if (t.size() > Pufferbytes / 2) {
        roh(nach1252(t));
        return;
    }
    // most report text is ASCII: byte for byte, the rest through the code page table
    char* ziel = platz(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.unicode() < 0x80) {
            ziel[i] = char(c.unicode());
        } else if (c.isSurrogate()) {
            fuell_ -= std::size_t(t.size());
            roh(nach1252(t));
            return;
        } else {
            ziel[i] = zeichenNach1252(c);
        }
    }
}

void BerichtText::roh(const char* p, qsizetype n) {
    if (n >= Pufferbytes) {
        // a large piece goes to the file as it is, after what came before it
        weitergeben();
        datei_->schreiben(p, n);
        weitergegeben_ += n;
        return;
    }
    if (n > 0)
        std::memcpy(platz(n), p, std::size_t(n));
}

void BerichtText::leerzeilen(int n) {
    for (int i = 0; i < n; ++i)
        zeilenende();
}

void BerichtText::weitergeben() {
    if (!datei_)
        datei_ = ErzeugteDateiAnlegen(zielname());
    datei_->schreiben(puffer_.get(), qint64(fuell_));
    weitergegeben_ += qint64(fuell_);
    // the same buffer takes the next part
    fuell_ = 0;
}

void BerichtText::links(const QString& t, int n) {
    text(t);
    if (t.size() < n)
        zeichen(' ', int(n - t.size()));
}

char* BerichtText::zahlPlatz(int& breite) {
    breite = std::clamp(breite, 0, int(Pufferbytes / 2));
    return frei(breite + ZahlzeichenPlatz);
}

void BerichtText::betrag(long double wert, int breite, int dezimalen) {
    const int n = FestBreiteZeichen(wert, breite, dezimalen, zahlPlatz(breite));
    if (n < 0)
        text(FestBreite(wert, breite, dezimalen));
    else
        fuell_ += std::size_t(n);
}

void BerichtText::zeichen(char c, int n) {
    // a long run in pieces, each fitting the buffer
    while (n > 0) {
        const int stueck = std::min(n, int(Pufferbytes));
        std::memset(platz(stueck), c, std::size_t(stueck));
        n -= stueck;
    }
}

void BerichtText::schreiben() {
    if (!datei_) {
        ErzeugteDateiSchreiben(zielname(), QByteArray::fromRawData(puffer_.get(), qsizetype(fuell_)));
    } else {
        weitergeben();
        datei_->abschliessen();
        VerlasseneTempDateienEntfernen(DateinameAufloesen(zielname()));
    }
    datei_.reset();
    fuell_ = 0;
    weitergegeben_ = 0;
}

void BerichtText::leeren(const QString& datei) {
    const QString name = DateinameAufloesen(datei.isEmpty() ? BerichtDateiName() : datei);
    struct stat st{};
    if (::lstat(QFile::encodeName(name).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0)
        return;
    ErzeugteDateiSchreiben(name, QByteArray());
}

void ErzeugteDateiSchreiben(const QString& name, const QByteArray& inhalt) {
    const QString ziel = DateinameAufloesen(name);
    NeueDateiSchreiben(ziel, inhalt, erzeugteDatei());
    VerlasseneTempDateienEntfernen(ziel);
}

QString BerichtDateiName() {
    return BerichtDatei.isEmpty() ? QStringLiteral("kalm.doc") : BerichtDatei;
}

