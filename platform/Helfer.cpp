#include "platform/Helfer.h"

#include "platform/Grossspeicher.h"

#include <algorithm>
#include <deque>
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
