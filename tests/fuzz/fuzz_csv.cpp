// Table bytes: every row and cell must be readable, every cell splittable and every table
// shape checkable, without a fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Resource/CSVParse.h"
#include "Resource/ResourceManager.h"
#include "Resource/TableShape.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CSVParse table(",");
    table.parseText(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::string> fields;
    for (int row = -1; row <= table.getRows(); ++row) {
        for (int col = -1; col < 6; ++col) {
            fields.clear();
            table.getData(row, col, fields);
            (void)table.getIntData(row, col);
            (void)table.getFloatData(row, col);
        }
    }
    (void)table.findColsIntData(2, 4);
    (void)table.findAllColsData(1, "");
    for (int id = CSV_ACTOR; id <= CSV_ALICE_PALACE; ++id)
        (void)describeDamage(table, *tableShapeFor(id));
    return 0;
}
