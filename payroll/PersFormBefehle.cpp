#include "payroll/PersFormBefehle.h"

// filled by the compute and payroll-record commands
void PersFormBefehleVerbinden(TPersForm*) {}
