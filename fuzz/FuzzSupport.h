// What the fuzz targets share: the offscreen application the Qt code needs, a scratch working
// directory for the readers that take their file from there, and writing an input into it.
// The scratch directory is entered with the first input, not at start: libFuzzer's -jobs parent
// writes its workers' logs into the directory it works in, and that must not be one removed at exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Fuzz {

// Makes the QApplication (offscreen, silent sound) once.
void StartApplication();
// The application, for the targets that make windows; their error boxes are counted in
// errorBoxes instead of shown.
void StartWindows(int& errorBoxes);
// Writes the input as the named file of the scratch directory, entering it (made fresh, removed
// at exit) the first time.
void WriteInput(const std::string& name, const uint8_t* data, size_t size);

}  // namespace Fuzz
