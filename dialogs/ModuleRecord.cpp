#include "ModuleRecord.h"

TavModuleRecord& ModuleRecord() {
    static TavModuleRecord record{};
    return record;
}
