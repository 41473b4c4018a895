#pragma once
// The refund of marginal employees' contributions ("Rückverrechnung geringf. DN C14"): the
// twelve amount edits of its dialog, read by the contribution statement through the options
// snapshot. The program never ticks its box, so the values stay "0" unless set.
#include "reports/Berichtsoptionen.h"

#include <QString>
#include <array>

class RueckVerrAV56Fenster {
public:
    virtual ~RueckVerrAV56Fenster() = default;
    virtual QString text(const QString& name) const = 0;
};

// the dialog of the program; nullptr while none exists
extern RueckVerrAV56Fenster* RueckVerrAV56Form;

// the edits in their order: current pay and special payments of C14, N25g, N15m, N25m, N15n, N25n
const std::array<const char*, 12>& RueckVerrAV56Felder();

// copies the dialog's texts into the snapshot (nothing while no dialog exists)
void RueckVerrAV56Uebernehmen(Berichtsoptionen& o);
