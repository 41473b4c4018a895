#include "platform/Helfer.h"

#include "platform/Grossspeicher.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <thread>
#include <vector>

namespace {

class Helferbecken {
public:
    // vorwaermen: each touches some heap of its own first (each thread allocates from a heap
    // of its own, whose first touch would fall on the report)
    void starten(int n, bool vorwaermen) {
        std::lock_guard<std::mutex> l(m_);
        while (gestartet_ < n) {
            // detached: they wait until the program ends
            std::thread([this, vorwaermen] {
                if (vorwaermen)
                    ArbeitsspeicherVorwaermen(std::size_t(2) << 20);
                laufen();
            }).detach();
            ++gestartet_;
        }
    }
    void geben(std::function<void()> aufgabe) {
        {
            std::lock_guard<std::mutex> l(m_);
            aufgaben_.push_back(std::move(aufgabe));
        }
        cv_.notify_one();
    }

private:
    void laufen() {
        for (;;) {
            std::function<void()> aufgabe;
            {
                std::unique_lock<std::mutex> l(m_);
                cv_.wait(l, [this] { return !aufgaben_.empty(); });
                aufgabe = std::move(aufgaben_.front());
                aufgaben_.pop_front();
            }
            aufgabe();
        }
    }
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> aufgaben_;
    int gestartet_ = 0;
};

// never destroyed: its threads may still wait when the program ends
Helferbecken& becken() {
    static Helferbecken* b = new Helferbecken;
    return *b;
}

} // namespace

namespace {
int gesetzteAnzahl = -1;
}

int HelferAnzahl() {
    static const int n = std::clamp(int(std::thread::hardware_concurrency()) - 3, 0, 4);
    return gesetzteAnzahl >= 0 ? gesetzteAnzahl : n;
}

void HelferAnzahlSetzen(int n) { gesetzteAnzahl = n; }

void HelferVorbereiten() { becken().starten(HelferAnzahl(), true); }

Helferrunde::Helferrunde(int n, std::function<void(int)> arbeit) : arbeit_(std::move(arbeit)) {
    n = std::min(n, HelferAnzahl());
    if (n <= 0)
        return;
    becken().starten(HelferAnzahl(), false);
    offen_ = n;
    for (int nr = 0; nr < n; ++nr)
        becken().geben([this, nr] {
            arbeit_(nr);
            std::lock_guard<std::mutex> l(m_);
            if (--offen_ == 0)
                cv_.notify_all();
        });
}

Helferrunde::~Helferrunde() { warten(); }

void Helferrunde::warten() {
    std::unique_lock<std::mutex> l(m_);
    cv_.wait(l, [this] { return offen_ == 0; });
}

void Nebeneinander(int teile, const std::function<void(int)>& arbeit) {
    Helferrunde runde(teile - 1, [&](int nr) { arbeit(nr + 1); });
    arbeit(0);
}

void PortionenInReihe(int anzahl, int helfer, int plaetze, const std::function<void(int, int)>& machen,
                      const std::function<void(int, int)>& ausgeben) {
    if (helfer <= 0) {
        for (int j = 0; j < anzahl; ++j) {
            machen(j, 0);
            ausgeben(j, 0);
        }
        return;
    }
    std::mutex m;
    std::condition_variable cv;
    std::vector<char> fertig(std::size_t(plaetze), 0);
    int naechste = 0, hinaus = 0;  // the next portion to make, the portions gone out
    bool abbruch = false;
    std::exception_ptr fehler;
    const auto stoppen = [&](std::exception_ptr e) {
        {
            std::lock_guard<std::mutex> l(m);
            if (!fehler)
                fehler = e;
            abbruch = true;
        }
        cv.notify_all();
    };
    {
        Helferrunde runde(helfer, [&](int) {
            for (;;) {
                int j;
                {
                    std::unique_lock<std::mutex> l(m);
                    // a place is free once the portion plaetze before went out
                    cv.wait(l, [&] { return abbruch || naechste >= anzahl || naechste < hinaus + plaetze; });
                    if (abbruch || naechste >= anzahl)
                        return;
                    j = naechste++;
                }
                try {
                    machen(j, j % plaetze);
                } catch (...) {
                    stoppen(std::current_exception());
                    return;
                }
                {
                    std::lock_guard<std::mutex> l(m);
                    fertig[std::size_t(j % plaetze)] = 1;
                }
                cv.notify_all();
            }
        });
        try {
            for (int j = 0; j < anzahl; ++j) {
                {
                    std::unique_lock<std::mutex> l(m);
                    cv.wait(l, [&] { return abbruch || fertig[std::size_t(j % plaetze)]; });
                    if (abbruch)
                        break;
                }
                ausgeben(j, j % plaetze);
                {
                    std::lock_guard<std::mutex> l(m);
                    fertig[std::size_t(j % plaetze)] = 0;
                    hinaus = j + 1;
                }
                cv.notify_all();
            }
        } catch (...) {
            stoppen(std::current_exception());
        }
    }
    if (fehler)
        std::rethrow_exception(fehler);
}
