// "gameres.sav", read and sorted by the hall of fame and turned into the lines of its list.
#include "FuzzSupport.h"
#include "Statist.h"

#include <algorithm>
#include <cstddef>
#include <memory>

namespace {

std::unique_ptr<TFormStatist> Form;
int ErrorBoxes = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::StartWindows(ErrorBoxes);
    Form = std::make_unique<TFormStatist>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::WriteInput(HeroFileName, data, size);
    ErrorBoxes = 0;
    Form->FillList();
    const size_t complete = size / THeroRecord::Size;
    const size_t listed = std::min(complete, static_cast<size_t>(MaxHeroRecords));
    if (size == 0)
        return 0;
    // Every complete record up to the bound is listed, best first; a damaged tail or records
    // past the bound are reported in one box.
    if (HeroRecords.size() != listed || static_cast<size_t>(Form->ListBox1->count()) != listed)
        __builtin_trap();
    for (size_t i = 1; i < HeroRecords.size(); ++i)
        if (HeroRecords[i - 1].Score < HeroRecords[i].Score)
            __builtin_trap();
    if (ErrorBoxes != (size % THeroRecord::Size != 0 || listed < complete ? 1 : 0))
        __builtin_trap();
    return 0;
}
