#pragma once
// Working memory of one report that may run to megabytes (records kept between two passes,
// per-employee sums, read and write buffers): reserved as address space, filled with zeros,
// touched only where used, and beyond its first 2 MiB on 2 MiB pages where they pay
// (GrosseSeitenPruefen). On virtual machines the first touch of every 4 KiB page can cost more
// than the work done in it. A small block (below a quarter of a large page) comes from the
// ordinary heap.
#include <cstddef>
#include <memory>

class Grossspeicher {
public:
    // at least bytes of zeros; std::bad_alloc when the address space is not there
    explicit Grossspeicher(std::size_t bytes);
    ~Grossspeicher();
    Grossspeicher(const Grossspeicher&) = delete;
    Grossspeicher& operator=(const Grossspeicher&) = delete;

    char* daten() const { return daten_; }
    std::size_t groesse() const { return groesse_; }

private:
    char* daten_ = nullptr;
    std::size_t groesse_ = 0;
    void* abbildung_ = nullptr;  // the whole mapping (daten_ lies inside it, aligned); null: heap
    std::size_t abbildungsgroesse_ = 0;
};

// A buffer of at least a large page that earlier holders gave back, its pages touched already,
// else a new one: the read buffer of a pass over a record file, the HTML of the viewer's copies.
// A report makes several passes and conversions, and on virtual machines the first touch of
// fresh memory can cost more than the work done in it. Given back when it ends; the program
// keeps up to four of at most 4 MiB.
class BehaltenerSpeicher {
public:
    // how many the program keeps
    static constexpr std::size_t Behalten = 4;
    explicit BehaltenerSpeicher(std::size_t bytes);
    // a small buffer of its own, never one of the kept ones
    struct Klein {};
    BehaltenerSpeicher(Klein, std::size_t bytes);
    ~BehaltenerSpeicher();
    BehaltenerSpeicher(BehaltenerSpeicher&&) noexcept = default;
    BehaltenerSpeicher& operator=(BehaltenerSpeicher&&) = delete;

    char* daten() const { return speicher_->daten(); }
    std::size_t groesse() const { return speicher_->groesse(); }
    // touches every page now (ahead of its use, while a window waits for the user)
    void beruehren();

private:
    std::unique_ptr<Grossspeicher> speicher_;
};

// Measures once whether fresh memory in 2 MiB pages is quicker to touch the first time than in
// 4 KiB pages: on some virtual machines by forty times, on others (memory the host has not yet
// backed) slower by ten times. Until it has run, no large pages are asked for. Called while a
// window waits for the user (by ArbeitsspeicherVorwaermen).
void GrosseSeitenPruefen();

// Makes `bytes` of the ordinary heap ready for the allocations that follow (a report's lists
// and texts per employee), touched once: from then on blocks below 4 MiB come from the heap and
// up to 64 MiB of free heap stay with the program rather than going back to the system, so a
// report does not pay the first touch of its pages again. Called while a window waits for the
// user.
void ArbeitsspeicherVorwaermen(std::size_t bytes);
