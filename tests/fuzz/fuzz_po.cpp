// Catalog bytes: parsing must end without a fault, and every entry it keeps must be found again
// and keep its id's printf conversions.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "eng/PoCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const eng::PoCatalog catalog = eng::PoCatalog::parse(text);
    for (const eng::PoEntry& entry : catalog.entries()) {
        const std::string* found = catalog.find(entry.id, entry.context);
        if (!found || *found != entry.text) std::abort();
        if (eng::printfConversions(entry.id) != eng::printfConversions(entry.text)) std::abort();
    }
    (void)eng::printfConversions(text);
    return 0;
}
