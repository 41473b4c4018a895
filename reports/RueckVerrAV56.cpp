#include "reports/RueckVerrAV56.h"

RueckVerrAV56Fenster* RueckVerrAV56Form = nullptr;

const std::array<const char*, 12>& RueckVerrAV56Felder() {
    static const std::array<const char*, 12> f = {"N15gLfdEdit", "N15gSZEdit", "N25gLfdEdit", "N25gSZEdit",
                                                  "N15mLfdEdit", "N15mSZEdit", "N25mLfdEdit", "N25mSZEdit",
                                                  "N15nLfdEdit", "N15nSZEdit", "N25nLfdEdit", "N25nSZEdit"};
    return f;
}

void RueckVerrAV56Uebernehmen(Berichtsoptionen& o) {
    if (!RueckVerrAV56Form) return;
    QString* ziele[12] = {&o.N15gLfdEdit, &o.N15gSZEdit, &o.N25gLfdEdit, &o.N25gSZEdit,
                          &o.N15mLfdEdit, &o.N15mSZEdit, &o.N25mLfdEdit, &o.N25mSZEdit,
                          &o.N15nLfdEdit, &o.N15nSZEdit, &o.N25nLfdEdit, &o.N25nSZEdit};
    for (std::size_t i = 0; i < 12; ++i) *ziele[i] = RueckVerrAV56Form->text(QLatin1String(RueckVerrAV56Felder()[i]));
}
