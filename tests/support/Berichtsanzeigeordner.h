#pragma once
// A working folder for the report viewer: the application object, a recording shell, the work
// file "kalm.doc" and the plain text layout (not the ";" one).
#include "output/Berichtskopien.h"
#include "platform/Shell.h"
#include "store/Globale.h"
#include "support/Arbeitsordner.h"

class Berichtsanzeigeordner : public Arbeitsordner {
protected:
    void SetUp() override {
        Arbeitsordner::SetUp();
        zqTestApp();
        shellSetzen(&sh);
        BerichtDatei = QStringLiteral("kalm.doc");
        ExportFuerExcel = false;
    }
    void TearDown() override {
        shellSetzen(nullptr);
        ExportFuerExcel = false;
        Arbeitsordner::TearDown();
    }
    ShellAufzeichnung sh;
};
