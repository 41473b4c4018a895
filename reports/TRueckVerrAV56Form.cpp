#include "reports/TRueckVerrAV56Form.h"

#include "reports/RueckVerrAV56.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

struct Zeile {
    const char* name;    // the row's label
    const char* code;    // its caption
    bool sichtbar;
};
// one row per refund class; the edits of row i are fields 2i and 2i+1
const Zeile Zeilen[6] = {{"C14Label", "C14", true},    {"N25gLabel", "N25g", false}, {"N15mLabel", "N15m", false},
                         {"N25mLabel", "N25m", false}, {"N15nLabel", "N15n", false}, {"N25nLabel", "N25n", false}};

}  // namespace

TRueckVerrAV56Form::TRueckVerrAV56Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RueckVerrAV56Form"));
    setWindowTitle(QStringLiteral("Rückverrechnung geringf. DN C14"));
    setModal(false);
    auto* kopfLfd = new QLabel(QStringLiteral("Beitragsgrundlage lfd."), this);
    kopfLfd->setObjectName(QStringLiteral("LfdLabel"));
    kopfLfd->setGeometry(80, 8, 140, 18);
    auto* kopfSZ = new QLabel(QStringLiteral("Beitragsgrundlage SZ"), this);
    kopfSZ->setObjectName(QStringLiteral("SZLabel"));
    kopfSZ->setGeometry(230, 8, 140, 18);
    for (int i = 0; i < 6; ++i) {
        const int y = 30 + i * 26;
        auto* l = new QLabel(QString::fromLatin1(Zeilen[i].code), this);
        l->setObjectName(QLatin1String(Zeilen[i].name));
        l->setGeometry(12, y + 2, 60, 18);
        l->setVisible(Zeilen[i].sichtbar);
        for (int k = 0; k < 2; ++k) {
            const QString feld = RueckVerrAV56Felder[2 * i + k];
            auto* e = new QLineEdit(RueckVerrAV56Text(feld), this);
            e->setObjectName(feld);
            e->setGeometry(80 + k * 150, y, 140, 22);
            e->setVisible(Zeilen[i].sichtbar);
            connect(e, &QLineEdit::textChanged, this, [feld](const QString& t) { RueckVerrAV56TextSetzen(feld, t); });
        }
    }
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setGeometry(300, 70, 70, 26);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { close(); });
    setFixedSize(390, 110);
}

void TRueckVerrAV56Form::zeigen() {
    // the edits show what the program holds
    for (const QString& feld : RueckVerrAV56Felder)
        if (auto* e = findChild<QLineEdit*>(feld)) e->setText(RueckVerrAV56Text(feld));
    show();
    raise();
    activateWindow();
}
