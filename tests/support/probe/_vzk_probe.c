/* A test-only extension: reaches the paths that Python code cannot.
 *
 *   vectorcall(f, args, kwnames, kwvalues)  calls f through vectorcall with any keyword names, strings or not
 *   NullResult()                            a callable whose call slot returns NULL without setting an exception
 *   Recurser(f, *args)                      a callable whose call slot calls f(*args) again and again, in C
 *   on_stack(size, f, *args)                calls f(*args) on a stack of `size` bytes of its own, mapped
 *                                           with mmap and entered with swapcontext, as a host's coroutine
 *                                           library does
 *
 * None of them has a vectorcall of its own, so a caller reaches them through their call slot.
 */
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <sys/mman.h>
#include <ucontext.h>

static PyObject *
probe_vectorcall(PyObject *self, PyObject *args)
{
    PyObject *f, *positional, *kwnames, *kwvalues;
    (void)self;
    if (!PyArg_ParseTuple(args, "OO!OO!", &f, &PyTuple_Type, &positional, &kwnames, &PyTuple_Type, &kwvalues))
        return NULL;
    Py_ssize_t np = PyTuple_GET_SIZE(positional), nk = PyTuple_GET_SIZE(kwvalues);
    PyObject *stack[16];
    if (np + nk > 16) {
        PyErr_SetString(PyExc_ValueError, "too many arguments");
        return NULL;
    }
    for (Py_ssize_t i = 0; i < np; i++)
        stack[i] = PyTuple_GET_ITEM(positional, i);
    for (Py_ssize_t i = 0; i < nk; i++)
        stack[np + i] = PyTuple_GET_ITEM(kwvalues, i);
    return PyObject_Vectorcall(f, stack, (size_t)np, kwnames == Py_None ? NULL : kwnames);
}

static PyObject *
null_result_call(PyObject *self, PyObject *args, PyObject *kwargs)
{
    (void)self; (void)args; (void)kwargs;
    return NULL;
}

static PyTypeObject NullResult_Type = {
    PyVarObject_HEAD_INIT(NULL, 0)
    .tp_name = "_vzk_probe.NullResult",
    .tp_basicsize = sizeof(PyObject),
    .tp_flags = Py_TPFLAGS_DEFAULT,
    .tp_call = null_result_call,
    .tp_new = PyType_GenericNew,
};

typedef struct {
    PyObject_HEAD
    PyObject *target;  /* a tuple: (f, *args) */
} Recurser;

static PyObject *
recurser_new(PyTypeObject *type, PyObject *args, PyObject *kwargs)
{
    (void)kwargs;
    if (PyTuple_GET_SIZE(args) < 1) {
        PyErr_SetString(PyExc_TypeError, "Recurser(f, *args)");
        return NULL;
    }
    Recurser *self = (Recurser *)type->tp_alloc(type, 0);
    if (self != NULL)
        self->target = Py_NewRef(args);
    return (PyObject *)self;
}

static PyObject *
recurser_call(PyObject *op, PyObject *args, PyObject *kwargs)
{
    (void)args; (void)kwargs;
    Recurser *self = (Recurser *)op;
    PyObject *stack[16];
    Py_ssize_t n = PyTuple_GET_SIZE(self->target) - 1;
    if (n > 16)
        n = 16;
    for (Py_ssize_t i = 0; i < n; i++)
        stack[i] = PyTuple_GET_ITEM(self->target, i + 1);
    return PyObject_Vectorcall(PyTuple_GET_ITEM(self->target, 0), stack, (size_t)n, NULL);
}

static int
recurser_traverse(PyObject *op, visitproc visit, void *arg)
{
    Py_VISIT(((Recurser *)op)->target);
    return 0;
}

static int
recurser_clear(PyObject *op)
{
    Py_CLEAR(((Recurser *)op)->target);
    return 0;
}

static void
recurser_dealloc(PyObject *op)
{
    PyObject_GC_UnTrack(op);
    recurser_clear(op);
    Py_TYPE(op)->tp_free(op);
}

static PyTypeObject Recurser_Type = {
    PyVarObject_HEAD_INIT(NULL, 0)
    .tp_name = "_vzk_probe.Recurser",
    .tp_basicsize = sizeof(Recurser),
    .tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_GC,
    .tp_call = recurser_call,
    .tp_new = recurser_new,
    .tp_traverse = recurser_traverse,
    .tp_clear = recurser_clear,
    .tp_dealloc = recurser_dealloc,
};

/* The call that on_stack runs on its own stack. */
static struct {
    PyObject *f, *args, *result;
} coroutine;

static void
coroutine_body(void)
{
    coroutine.result = PyObject_Call(coroutine.f, coroutine.args, NULL);
}

static PyObject *
probe_on_stack(PyObject *self, PyObject *args)
{
    (void)self;
    Py_ssize_t size;
    if (PyTuple_GET_SIZE(args) < 2 || (size = PyLong_AsSsize_t(PyTuple_GET_ITEM(args, 0))) < 0) {
        if (!PyErr_Occurred())
            PyErr_SetString(PyExc_TypeError, "on_stack(size, f, *args)");
        return NULL;
    }
    if (coroutine.f != NULL) {
        PyErr_SetString(PyExc_RuntimeError, "on_stack is not reentrant");
        return NULL;
    }
    PyObject *rest = PyTuple_GetSlice(args, 2, PyTuple_GET_SIZE(args));
    if (rest == NULL)
        return NULL;
    /* Its lowest page is a guard, as a thread's stack has. */
    char *stack = mmap(NULL, (size_t)size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (stack == MAP_FAILED) {
        Py_DECREF(rest);
        return PyErr_SetFromErrno(PyExc_OSError);
    }
    mprotect(stack, 4096, PROT_NONE);
    ucontext_t caller, callee;
    getcontext(&callee);
    callee.uc_stack.ss_sp = stack;
    callee.uc_stack.ss_size = (size_t)size;
    callee.uc_link = &caller;
    makecontext(&callee, coroutine_body, 0);
    coroutine.f = PyTuple_GET_ITEM(args, 1);
    coroutine.args = rest;
    coroutine.result = NULL;
    swapcontext(&caller, &callee);
    PyObject *result = coroutine.result;
    coroutine.f = coroutine.args = coroutine.result = NULL;
    munmap(stack, (size_t)size);
    Py_DECREF(rest);
    return result;
}

static PyMethodDef methods[] = {
    {"vectorcall", probe_vectorcall, METH_VARARGS, NULL},
    {"on_stack", probe_on_stack, METH_VARARGS, NULL},
    {NULL, NULL, 0, NULL},
};

static struct PyModuleDef module = {
    PyModuleDef_HEAD_INIT, "_vzk_probe", NULL, -1, methods, NULL, NULL, NULL, NULL,
};

PyMODINIT_FUNC
PyInit__vzk_probe(void)
{
    if (PyType_Ready(&NullResult_Type) < 0 || PyType_Ready(&Recurser_Type) < 0)
        return NULL;
    PyObject *m = PyModule_Create(&module);
    if (m == NULL)
        return NULL;
    if (PyModule_AddObjectRef(m, "NullResult", (PyObject *)&NullResult_Type) < 0
        || PyModule_AddObjectRef(m, "Recurser", (PyObject *)&Recurser_Type) < 0) {
        Py_DECREF(m);
        return NULL;
    }
    return m;
}
