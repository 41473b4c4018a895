#pragma once
// The text clipboard; tests install a double that keeps the text.
#include <QString>

class Zwischenablage {
public:
    virtual ~Zwischenablage() = default;
    virtual void setzen(const QString& text) = 0;
    virtual QString text() const = 0;
};

Zwischenablage& zwischenablage();
// installs another implementation (tests); nullptr restores the system's clipboard
void zwischenablageSetzen(Zwischenablage* z);

class SystemZwischenablage : public Zwischenablage {
public:
    void setzen(const QString& text) override;
    QString text() const override;
};

class ZwischenablageMerker : public Zwischenablage {
public:
    void setzen(const QString& text) override { inhalt = text; }
    QString text() const override { return inhalt; }
    QString inhalt;
};
