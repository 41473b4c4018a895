#pragma once
// A working folder for the employer "TEST" with an empty payroll file and a fresh payroll
// buffer; the employer is cleared again after the test.
#include "support/Arbeitsordner.h"

class Abrechnungsordner : public Arbeitsordner {
protected:
    void SetUp() override;
    void TearDown() override;
};
