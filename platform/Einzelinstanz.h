#pragma once
// One running copy per edition. The start sequence asks this interface so that tests can use a
// double; the real guard is a lock file named after the edition's title in the user's runtime
// folder (never the working folder, which other workstations may share).
#include <QString>
#include <memory>

class QLockFile;

class Einzelinstanz {
public:
    virtual ~Einzelinstanz() = default;
    // true when this process now holds the guard; false when another copy holds it
    virtual bool belegen() = 0;
    // gives the guard back (also done on destruction)
    virtual void freigeben() = 0;
};

// the folder of the lock files: the user's runtime folder, else the temporary folder
QString EinzelinstanzOrdner();

class SperrdateiEinzelinstanz : public Einzelinstanz {
public:
    // name: the edition's title (e.g. "Duvizavorerovoz 2016"); ordner empty = EinzelinstanzOrdner()
    explicit SperrdateiEinzelinstanz(const QString& name, const QString& ordner = {});
    ~SperrdateiEinzelinstanz() override;
    bool belegen() override;
    void freigeben() override;
    // full path of the lock file
    const QString& pfad() const { return pfad_; }

private:
    QString pfad_;
    std::unique_ptr<QLockFile> sperre_;
};

// test double: answers as told and records the calls
class TestEinzelinstanz : public Einzelinstanz {
public:
    explicit TestEinzelinstanz(bool frei = true) : frei_(frei) {}
    bool belegen() override { ++belegt; gehalten = frei_; return frei_; }
    void freigeben() override { if (gehalten) ++freigegeben; gehalten = false; }
    int belegt = 0;
    int freigegeben = 0;
    bool gehalten = false;

private:
    bool frei_;
};
