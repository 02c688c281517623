/* A test-only extension: reaches the paths that Python code cannot.
 *
 *   vectorcall(f, args, kwnames, kwvalues)  calls f through vectorcall with any keyword names, strings or not
 *   NullResult()                            a callable whose call slot returns NULL without setting an exception
 *   Recurser(f, *args)                      a callable whose call slot calls f(*args) again and again, in C
 *
 * None of them has a vectorcall of its own, so a caller reaches them through their call slot.
 */
#define PY_SSIZE_T_CLEAN
#include <Python.h>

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

static PyMethodDef methods[] = {
    {"vectorcall", probe_vectorcall, METH_VARARGS, NULL},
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
