#include "shell/TDatenForm.h"

#include <QDir>
#include <QListWidget>
#include <QVBoxLayout>

QPointer<TDatenForm> DatenForm;

namespace {
QString arbeitsordner() {
    QString p = QDir::toNativeSeparators(QDir::currentPath());
    while (p.size() > 1 && p.endsWith(QDir::separator())) p.chop(1);
    return p;
}
}  // namespace

TDatenForm::TDatenForm(QWidget* parent) : QWidget(parent, Qt::Window), directory_(arbeitsordner()) {
    setObjectName(QStringLiteral("DatenForm"));
    setWindowTitle(QStringLiteral("Daten"));
    DirectoryListBox1 = new QListWidget(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    const QStringList teile = QDir::fromNativeSeparators(directory_).split(u'/', Qt::SkipEmptyParts);
    DirectoryListBox1->addItem(QDir::rootPath());
    for (const QString& t : teile) DirectoryListBox1->addItem(t);
    auto* l = new QVBoxLayout(this);
    l->addWidget(DirectoryListBox1);
}

QString Datenordner() { return DatenForm ? DatenForm->Directory() : arbeitsordner(); }
