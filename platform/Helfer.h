#pragma once
// A few threads kept for a report's work beside the main thread (blocks of its text, its
// copies): started once, then they wait for work, as starting a thread costs more here than
// formatting a dozen employees.
#include <condition_variable>
#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>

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

// arbeit(0 .. teile-1) side by side: part 0 on the calling thread, the others on the kept helpers
// (teile at most HelferAnzahl() + 1); returns when every part has. arbeit must not throw.
void Nebeneinander(int teile, const std::function<void(int teil)>& arbeit);

// Portions 0 .. anzahl-1 of a long piece of work, made by the kept helpers (several at once, in
// any order) and handed on in order on the calling thread: machen(j, platz) fills a place,
// ausgeben(j, platz) takes it. A place is used again once its portion went out, so the memory
// stays fixed however long the work. Without helpers this thread makes each portion itself. An
// exception from either stops the rest and is thrown here once every helper is done.
void PortionenInReihe(int anzahl, int helfer, int plaetze, const std::function<void(int portion, int platz)>& machen,
                      const std::function<void(int portion, int platz)>& ausgeben);

template <class Platz, class Machen, class Ausgeben>
void PortionenInReihe(int anzahl, Machen machen, Ausgeben ausgeben) {
    const int helfer = std::max(0, std::min(HelferAnzahl(), anzahl - 1));
    const int plaetze = helfer == 0 ? 1 : 2 * helfer + 1;
    std::vector<Platz> platz(static_cast<std::size_t>(plaetze));
    PortionenInReihe(
        anzahl, helfer, plaetze, [&](int j, int k) { machen(j, platz[std::size_t(k)]); },
        [&](int j, int k) { ausgeben(j, platz[std::size_t(k)]); });
}
