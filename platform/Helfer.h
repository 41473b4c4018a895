#pragma once
// A few threads kept for a report's work beside the main thread (blocks of its text, its
// copies): started once, then they wait for work, as starting a thread costs more here than
// formatting a dozen employees.
#include <condition_variable>
#include <functional>
#include <mutex>

// how many kept helpers a report may use at once: none on a machine of up to three cores (the
// main thread and the copies' threads have them), at most four
int HelferAnzahl();
// starts the helpers ahead, while a window waits for the user
void HelferVorbereiten();
// tests: as many helpers as given whatever the machine has; -1: from the machine again
void HelferAnzahlSetzen(int n);

// Runs arbeit(nr) for nr = 0 .. n-1 on kept helpers (n at most HelferAnzahl()); warten() and
// the destructor return only when every one of them has returned. arbeit must not throw.
class Helferrunde {
public:
    Helferrunde(int n, std::function<void(int)> arbeit);
    ~Helferrunde();
    Helferrunde(const Helferrunde&) = delete;
    Helferrunde& operator=(const Helferrunde&) = delete;
    void warten();

private:
    std::function<void(int)> arbeit_;
    std::mutex m_;
    std::condition_variable cv_;
    int offen_ = 0;
};
