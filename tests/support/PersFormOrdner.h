#pragma once
// The employee window offscreen in a working folder of the employer "DEMO" with empty
// employee and payroll files.
#include "payroll/TPersForm.h"
#include "support/Arbeitsordner.h"

#include <memory>

class PersFormOrdner : public Arbeitsordner {
protected:
    void SetUp() override;
    void TearDown() override;  // closes the window first

    // the window's child of that name; a missing one fails the test
    template <typename T = QWidget>
    T* el(const char* name) {
        T* w = form->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    std::unique_ptr<TPersForm> form;
};
