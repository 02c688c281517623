#include "module/function.hpp"

#include "module/arguments.hpp"
#include "module/call.hpp"
#include "module/names.hpp"
#include "module/recursion.hpp"

#include <frameobject.h>
#include <structmember.h>

#include <cstddef>

namespace vzk {
namespace {

struct MethodFunction {
    PyObject_HEAD
    vectorcallfunc vectorcall;
    const Method* method;
    PyObject* name;      // __name__
    PyObject* qualname;  // __qualname__
    PyObject* module;    // __module__, writable
    PyObject* globals;   // __globals__
    PyObject* code;      // names the method in a traceback
};

Held type;

MethodFunction* as_function(PyObject* self)
{
    return reinterpret_cast<MethodFunction*>(self);
}

// Adds the entry "in DigitKeypad.__init__" to the traceback of the exception being raised. Its frame has the
// module's globals, which every method function shares and the module holds for the life of the process: the
// function's own reference may be gone, dropped by the collector's clear step, while code that runs later in
// the same collection (a weak reference's callback) still calls it.
void add_traceback_entry(MethodFunction* function)
{
#if PY_VERSION_HEX >= 0x030C0000
    PyObject* raised = PyErr_GetRaisedException();
    PyFrameObject* frame = PyFrame_New(PyThreadState_Get(), reinterpret_cast<PyCodeObject*>(function->code),
                                       module_globals.get(), nullptr);
    PyErr_SetRaisedException(raised);
#else
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    PyFrameObject* frame = PyFrame_New(PyThreadState_Get(), reinterpret_cast<PyCodeObject*>(function->code),
                                       module_globals.get(), nullptr);
    PyErr_Restore(type, value, traceback);
#endif
    if (frame != nullptr) {
        PyTraceBack_Here(frame);
        Py_DECREF(frame);
    }
}

// Applies the argument rule and runs the body; null with the exception set when either fails. Inlined in both
// entries: a call more would cost every click.
[[gnu::always_inline]] inline PyObject* run(const Method& method, PyObject* const* args, std::size_t nargsf, PyObject* kwnames)
{
    // The common call passes exactly the parameters, by position: they are the values as they stand.
    const Py_ssize_t positional = PyVectorcall_NARGS(nargsf);
    PyObject* placed[2] = {nullptr, nullptr};
    PyObject* const* values = args;
    if (kwnames != nullptr || positional != parameter_count(method.parameters)) {
        if (!take_arguments(method, args, positional, kwnames, placed))
            return nullptr;
        values = placed;
    }
    if (method.body != nullptr) {
        try {
            method.body(values[0], parameter_count(method.parameters) == 2 ? values[1] : nullptr);
        } catch (const PythonError&) {
            return nullptr;
        }
    }
    Py_RETURN_NONE;
}

// The entry of a method with a body, which takes part in the recursion check.
PyObject* enter(PyObject* self, PyObject* const* args, std::size_t nargsf, PyObject* kwnames)
{
    MethodFunction* function = as_function(self);
    PyObject* result = nullptr;
    if (MethodCall call; call.entered())
        result = run(*function->method, args, nargsf, kwnames);
    if (result == nullptr)
        add_traceback_entry(function);
    return result;
}

// The entry of a method without a body (a finaliser). Its only calls are the argument rule's comparisons of
// keyword names, which the interpreter counts itself: it cannot close a cycle, so it takes no part in the
// check, which near the stack's floor would fail the finalisers of the dialogs that a RecursionError releases
// as it unwinds.
PyObject* enter_without_body(PyObject* self, PyObject* const* args, std::size_t nargsf, PyObject* kwnames)
{
    MethodFunction* function = as_function(self);
    PyObject* result = run(*function->method, args, nargsf, kwnames);
    if (result == nullptr)
        add_traceback_entry(function);
    return result;
}

PyObject* descriptor_get(PyObject* self, PyObject* instance, PyObject*)
{
    if (instance == nullptr || instance == Py_None)
        return Py_NewRef(self);
    return PyMethod_New(self, instance);
}

PyObject* repr(PyObject* self)
{
    return PyUnicode_FromFormat("<function %U at %p>", as_function(self)->qualname, self);
}

PyObject* get_doc(PyObject*, void*)
{
    Py_RETURN_NONE;
}

int traverse(PyObject* self, visitproc visit, void* arg)
{
    MethodFunction* function = as_function(self);
    Py_VISIT(Py_TYPE(self));
    Py_VISIT(function->module);
    Py_VISIT(function->globals);
    return 0;
}

int clear(PyObject* self)
{
    MethodFunction* function = as_function(self);
    Py_CLEAR(function->module);
    Py_CLEAR(function->globals);
    return 0;
}

void dealloc(PyObject* self)
{
    MethodFunction* function = as_function(self);
    PyTypeObject* tp = Py_TYPE(self);
    PyObject_GC_UnTrack(self);
    clear(self);
    Py_CLEAR(function->name);
    Py_CLEAR(function->qualname);
    Py_CLEAR(function->code);
    tp->tp_free(self);
    Py_DECREF(tp);
}

PyMemberDef members[] = {
    {"__vectorcalloffset__", T_PYSSIZET, offsetof(MethodFunction, vectorcall), READONLY, nullptr},
    {"__name__", T_OBJECT, offsetof(MethodFunction, name), READONLY, nullptr},
    {"__qualname__", T_OBJECT, offsetof(MethodFunction, qualname), READONLY, nullptr},
    {"__module__", T_OBJECT, offsetof(MethodFunction, module), 0, nullptr},
    {"__globals__", T_OBJECT, offsetof(MethodFunction, globals), READONLY, nullptr},
    {},
};

PyGetSetDef getset[] = {
    {"__doc__", get_doc, nullptr, nullptr, nullptr},
    {},
};

PyType_Slot slots[] = {
    {Py_tp_call, reinterpret_cast<void*>(PyVectorcall_Call)},
    {Py_tp_descr_get, reinterpret_cast<void*>(descriptor_get)},
    {Py_tp_repr, reinterpret_cast<void*>(repr)},
    {Py_tp_traverse, reinterpret_cast<void*>(traverse)},
    {Py_tp_clear, reinterpret_cast<void*>(clear)},
    {Py_tp_dealloc, reinterpret_cast<void*>(dealloc)},
    {Py_tp_members, members},
    {Py_tp_getset, getset},
    {0, nullptr},
};

PyType_Spec spec = {
    "vzk_keydeck.method_function",
    sizeof(MethodFunction),
    0,
    // Made by class registration alone: Python code cannot create one (a half-built function would crash).
    Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC | Py_TPFLAGS_HAVE_VECTORCALL | Py_TPFLAGS_METHOD_DESCRIPTOR |
        Py_TPFLAGS_IMMUTABLETYPE | Py_TPFLAGS_DISALLOW_INSTANTIATION,
    slots,
};

}  // namespace

void ready_method_function_type()
{
    if (type.get() != nullptr)
        return;
    PyObject* made = PyType_FromSpec(&spec);
    // When the copy of the type's name cannot be allocated, the interpreter's type creation fails without
    // saying why.
    if (made == nullptr && !PyErr_Occurred())
        PyErr_NoMemory();
    type.reset(Ref::checked(made));
}

Ref new_method_function(const Method& method)
{
    Ref code = Ref::checked(reinterpret_cast<PyObject*>(PyCode_NewEmpty("<vzk_keydeck>", method.qualname.text(), 0)));
    Ref self = Ref::checked(PyType_GenericAlloc(reinterpret_cast<PyTypeObject*>(type.get()), 0));
    MethodFunction* function = as_function(self.get());
    function->vectorcall = method.body != nullptr ? enter : enter_without_body;
    function->method = &method;
    function->name = Py_NewRef(method.name.get());
    function->qualname = Py_NewRef(method.qualname.get());
    function->module = Py_NewRef(names::module_name.get());
    function->globals = Py_NewRef(module_globals.get());
    function->code = code.release();
    return self;
}

}  // namespace vzk
