#include "platform/Grossspeicher.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <vector>

namespace {
constexpr std::size_t GrosseSeite = std::size_t(2) << 20;
} // namespace

Grossspeicher::Grossspeicher(std::size_t bytes) {
    if (bytes < GrosseSeite / 4) {
        // a large page would cost more to clear than the small pages to touch
        groesse_ = std::max<std::size_t>(bytes, 1);
        daten_ = static_cast<char*>(std::calloc(groesse_, 1));
        if (!daten_)
            throw std::bad_alloc();
        return;
    }
    // whole large pages, and one more to align the start to one
    groesse_ = (std::max<std::size_t>(bytes, 1) + GrosseSeite - 1) / GrosseSeite * GrosseSeite;
    abbildungsgroesse_ = groesse_ + GrosseSeite;
    void* p = ::mmap(nullptr, abbildungsgroesse_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                     -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    abbildung_ = p;
    const std::uintptr_t a = (reinterpret_cast<std::uintptr_t>(p) + GrosseSeite - 1) & ~std::uintptr_t(GrosseSeite - 1);
    daten_ = reinterpret_cast<char*>(a);
#ifdef MADV_HUGEPAGE
    // only a hint: without large pages the memory is the same, page by page
    ::madvise(daten_, groesse_, MADV_HUGEPAGE);
#endif
}

Grossspeicher::~Grossspeicher() {
    if (abbildung_)
        ::munmap(abbildung_, abbildungsgroesse_);
    else
        std::free(daten_);
}

namespace {
std::mutex lagerSperre;
std::vector<std::unique_ptr<Grossspeicher>>& lager() {
    // never destroyed: a buffer may come back while the program ends
    static auto* v = new std::vector<std::unique_ptr<Grossspeicher>>;
    return *v;
}
} // namespace

BehaltenerSpeicher::BehaltenerSpeicher(std::size_t bytes) {
    {
        const std::lock_guard<std::mutex> l(lagerSperre);
        auto& frei = lager();
        for (auto i = frei.begin(); i != frei.end(); ++i)
            if ((*i)->groesse() >= bytes) {
                speicher_ = std::move(*i);
                frei.erase(i);
                break;
            }
    }
    // a whole large page, so that every holder can take it again
    if (!speicher_)
        speicher_ = std::make_unique<Grossspeicher>(std::max(bytes, GrosseSeite));
}

BehaltenerSpeicher::BehaltenerSpeicher(Klein, std::size_t bytes) : speicher_(std::make_unique<Grossspeicher>(bytes)) {}

BehaltenerSpeicher::~BehaltenerSpeicher() {
    if (!speicher_)
        return;
    const std::lock_guard<std::mutex> l(lagerSperre);
    auto& frei = lager();
    if (frei.size() < Behalten && speicher_->groesse() >= GrosseSeite && speicher_->groesse() <= 2 * GrosseSeite)
        frei.push_back(std::move(speicher_));
}

void BehaltenerSpeicher::beruehren() {
    for (std::size_t i = 0; i < groesse(); i += 4096)
        static_cast<volatile char*>(daten())[i] = 0;
}

void ArbeitsspeicherVorwaermen(std::size_t bytes) {
    static const bool eingestellt = [] {
        ::mallopt(M_MMAP_THRESHOLD, 4 << 20);
        ::mallopt(M_TRIM_THRESHOLD, 64 << 20);
        return true;
    }();
    (void)eingestellt;
    // blocks below the threshold, so they come from the heap and go back to it when freed
    constexpr std::size_t Block = std::size_t(1) << 20;
    std::vector<char*> bloecke;
    bloecke.reserve(bytes / Block + 1);
    for (std::size_t n = 0; n < bytes; n += Block) {
        auto* p = static_cast<char*>(std::malloc(Block));
        if (!p)
            break;
        for (std::size_t i = 0; i < Block; i += 4096)
            static_cast<volatile char*>(p)[i] = 0;
        bloecke.push_back(p);
    }
    for (char* p : bloecke)
        std::free(p);
}
