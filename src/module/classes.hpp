// Class registration: the three dialog classes, built as a Python class statement with the single base
// `wx.Dialog` builds a class, and stored as module globals.
#pragma once

namespace vzk {

// Builds DigitKeypad, AlphaKeypad and DigitPasswordKeypad, in that order. Throws PythonError; the classes
// stored before a failure stay.
void register_classes();

}  // namespace vzk
