// vzk_keydeck: the init export and the module's two slots.
//
// The module is loaded by multi-phase initialisation. It can be loaded into one interpreter per process, and
// it initialises one module object per process: a later import gets that same object back, and its classes
// are never built twice.
#include "module/call.hpp"
#include "module/classes.hpp"
#include "module/names.hpp"

#include <cstdint>

namespace vzk {
namespace {

// Process-wide state, guarded by the interpreter lock.
std::int64_t interpreter_id = -1;  // the first interpreter that loaded the module
Held remembered;                   // the module object that is, or is being, initialised

// Refuses any interpreter but the first one.
void check_interpreter()
{
    const std::int64_t id = PyInterpreterState_GetID(PyInterpreterState_Get());
    if (interpreter_id == -1) {
        if (id == -1)
            throw PythonError{};
        interpreter_id = id;
    } else if (id != interpreter_id) {
        PyErr_SetString(PyExc_ImportError,
                        "Interpreter change detected - this module can only be loaded into one interpreter per process.");
        throw PythonError{};
    }
}

// module.<to> = spec.<from>; a spec without the attribute is skipped, and so is a None where `copy_none` is
// false.
void copy_spec_attribute(Handle spec, PyObject* dict, const char* from, const char* to, bool copy_none)
{
    Ref value = Ref::steal(PyObject_GetAttrString(spec.get(), from));
    if (!value) {
        if (!PyErr_ExceptionMatches(PyExc_AttributeError))
            throw PythonError{};
        PyErr_Clear();
        return;
    }
    if (copy_none || value.get() != Py_None)
        check(PyDict_SetItemString(dict, to, value.get()));
}

// Whether a module found in sys.modules is still being initialised by another import.
bool initialising(Handle module)
{
    Ref spec = Ref::steal(PyObject_GetAttr(module.get(), names::spec_));
    Ref flag = spec ? Ref::steal(PyObject_GetAttr(spec.get(), names::initializing_)) : Ref();
    const int initialising = flag ? PyObject_IsTrue(flag.get()) : 0;
    if (PyErr_Occurred())
        PyErr_Clear();  // the module found is used
    return initialising == 1;
}

Ref import(PyObject* name)
{
    return Ref::checked(PyImport_ImportModuleLevelObject(name, module_globals.get(), new_dict().get(), nullptr, 0));
}

// import wx: a `wx` already in sys.modules is used as it is, unless it is still being initialised.
Ref import_wx()
{
    if (Ref found = Ref::steal(PyImport_GetModule(names::wx))) {
        if (!initialising(found))
            return found;
    } else if (PyErr_Occurred()) {
        PyErr_Clear();
    }
    return import(names::wx);
}

// The create slot: builds the module object from the import spec, or gives back the remembered one.
PyObject* create(PyObject* spec, PyModuleDef*)
{
    try {
        check_interpreter();
        if (remembered.get() != nullptr)
            return Py_NewRef(remembered.get());

        Ref name = Ref::checked(PyObject_GetAttrString(spec, "name"));
        Ref module = Ref::checked(PyModule_NewObject(name.get()));
        PyObject* dict = check(PyModule_GetDict(module.get()));
        copy_spec_attribute(spec, dict, "loader", "__loader__", true);
        copy_spec_attribute(spec, dict, "origin", "__file__", true);
        copy_spec_attribute(spec, dict, "parent", "__package__", true);
        copy_spec_attribute(spec, dict, "submodule_search_locations", "__path__", false);
        return module.release();  // the exec slot remembers it
    } catch (const PythonError&) {
        return nullptr;
    }
}

// The exec slot: fills the one module object of the process.
int exec(PyObject* module)
{
    // A repeated exec of the remembered module does nothing; any other module object is refused.
    if (remembered.get() != nullptr) {
        if (remembered.get() == module)
            return 0;
        PyErr_SetString(PyExc_RuntimeError,
                        "Module 'vzk_keydeck' has already been imported. Re-initialisation is not supported.");
        return -1;
    }

    // Remembered before anything runs other code, so that an import of this module from there gets it back.
    remembered.reset(Ref::borrow(module));
    try {
        // The module globals and the builtins, where every global lookup looks.
        module_globals.reset(Ref::borrow(check(PyModule_GetDict(module))));
        builtins_module.reset(Ref::borrow(check(PyImport_AddModule("builtins"))));
        check(PyObject_SetAttrString(module, "__builtins__", builtins_module.get()));

        // The constants, all of them before the first import.
        Constant::make_all();

        // import wx; import wx.xrc. Both bind the top-level package.
        check(PyDict_SetItem(module_globals.get(), names::wx, import_wx().get()));
        check(PyDict_SetItem(module_globals.get(), names::wx, import(names::wx_xrc).get()));

        // DigitKeypad, AlphaKeypad, DigitPasswordKeypad.
        register_classes();
        return 0;
    } catch (const PythonError&) {
        remembered.reset();  // a later import starts afresh
        return -1;
    }
}

PyModuleDef_Slot slots[] = {
    {Py_mod_create, reinterpret_cast<void*>(create)},
    {Py_mod_exec, reinterpret_cast<void*>(exec)},
    {0, nullptr},
};

PyModuleDef definition = {
    PyModuleDef_HEAD_INIT,
    "vzk_keydeck",  // m_name
    nullptr,        // m_doc
    0,              // m_size: no per-module state
    nullptr,        // m_methods: no module-level functions
    slots,          // m_slots
    nullptr,        // m_traverse
    nullptr,        // m_clear
    nullptr,        // m_free
};

}  // namespace
}  // namespace vzk

PyMODINIT_FUNC PyInit_vzk_keydeck()
{
    return PyModuleDef_Init(&vzk::definition);
}
