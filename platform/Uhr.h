#pragma once
// The clock of the program; tests install a frozen one.
#include <QDateTime>

class Uhr {
public:
    virtual ~Uhr() = default;
    virtual QDateTime jetzt() const = 0;
};

const Uhr& uhr();
void uhrSetzen(const Uhr* u);  // nullptr restores the system clock

class SystemUhr : public Uhr {
public:
    QDateTime jetzt() const override { return QDateTime::currentDateTime(); }
};

class FesteUhr : public Uhr {
public:
    explicit FesteUhr(const QDateTime& t) : t_(t) {}
    QDateTime jetzt() const override { return t_; }
    void stellen(const QDateTime& t) { t_ = t; }
private:
    QDateTime t_;
};
