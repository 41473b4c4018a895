#include "reports/TRueckVerrAV56Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TRueckVerrAV56Form::TRueckVerrAV56Form(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RueckVerrAV56Form"));
    setWindowTitle(QStringLiteral("Rückverrechnung geringf. DN C14"));
    setFixedSize(360, 150);
    auto* kopf = new QLabel(QStringLiteral("Beitragsgrundlage      lfd            SZ"), this);
    kopf->setGeometry(16, 12, 320, 20);
    // the rows C14, N25g, N15m, N25m, N15n, N25n; all but C14 hidden
    const char* const zeilen[] = {"C14", "N25g", "N15m", "N25m", "N15n", "N25n"};
    for (int z = 0; z < 6; ++z) {
        const bool sichtbar = z == 0;
        auto* l = new QLabel(QString::fromLatin1(zeilen[z]), this);
        l->setGeometry(16, 40, 60, 22);
        l->setVisible(sichtbar);
        for (int s = 0; s < 2; ++s) {
            const QString name = QLatin1String(RueckVerrAV56Felder()[std::size_t(z * 2 + s)]);
            auto* e = new QLineEdit(QStringLiteral("0"), this);
            e->setObjectName(name);
            e->setGeometry(120 + s * 110, 40, 100, 22);
            e->setAlignment(Qt::AlignRight);
            e->setVisible(sichtbar);
            edits_.insert(name, e);
        }
    }
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setGeometry(260, 110, 80, 26);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    RueckVerrAV56Form = this;
}

TRueckVerrAV56Form::~TRueckVerrAV56Form() {
    if (RueckVerrAV56Form == this) RueckVerrAV56Form = nullptr;
}

QString TRueckVerrAV56Form::text(const QString& name) const {
    const QLineEdit* e = edits_.value(name);
    return e ? e->text() : QString();
}

void TRueckVerrAV56Form::setzeText(const QString& name, const QString& text) {
    if (QLineEdit* e = edits_.value(name)) e->setText(text);
}
