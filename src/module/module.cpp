#include <Python.h>
static PyModuleDef def = {PyModuleDef_HEAD_INIT, "vzk_keydeck", nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr};
PyMODINIT_FUNC PyInit_vzk_keydeck() { return PyModuleDef_Init(&def); }
