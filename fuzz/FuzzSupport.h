// What the fuzz targets share: the offscreen application the Qt code needs, a scratch working
// directory for the readers that take their file from there, and writing an input into it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Fuzz {

// Makes the QApplication (offscreen, silent sound) once.
void StartApplication();
// Makes a fresh temporary directory, removed at exit, and changes into it.
void EnterScratchDir();
// Both of the above, for the targets that make windows; their error boxes are counted in
// errorBoxes instead of shown.
void StartWindows(int& errorBoxes);
// Writes the input as the named file of the working directory.
void WriteInput(const std::string& name, const uint8_t* data, size_t size);

}  // namespace Fuzz
