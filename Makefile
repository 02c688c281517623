# vzk_keydeck: build, test and demo.
#
#   make build   install what is missing (Debian packages), create .venv, install the module into it
#   make test    build, then run every test suite
#   make demo    build, then show each dialog (saved as PNG screenshots when there is no display)
#
# Everything is idempotent: a second run does only what changed.

SHELL := /bin/bash
.DEFAULT_GOAL := build

PYTHON      := /usr/bin/python3
VENV        := .venv
PYENV_ROOT  ?= $(shell pyenv root 2>/dev/null || echo $$HOME/.pyenv)
# The other interpreters the fake-toolkit suite runs under, when this machine has them.
EXTRA_PYTHONS := 3.12.1 3.13.0

# strace lets a test count the files a process opens.
APT_PACKAGES := g++ ninja-build meson python3-dev python3-venv python3-mesonpy python3-pip-whl \
                python3-setuptools-whl python3-pytest python3-wxgtk4.0 xvfb xauth fonts-wqy-zenhei \
                strace

SOURCES := meson.build pyproject.toml $(shell find src -name '*.cpp' -o -name '*.hpp')
# Warnings are errors in every build made here.
PIP_INSTALL := pip install --quiet --no-build-isolation --no-index --config-settings=setup-args=-Dwerror=true

# Debian's pure-Python pytest and meson-python, for the pyenv interpreters that lack them. That pytest uses
# parts of `ast` that newer interpreters deprecate; those warnings are its own and are silenced.
SHIM := build/pyshim
SHIM_PACKAGES := pytest _pytest pluggy iniconfig packaging py.py attr attrs mesonpy pyproject_metadata

.PHONY: build test test-fake test-real test-package demo packages clean
# Made through pattern rules, and kept: they are the interpreters and the builds themselves.
.PRECIOUS: build/venv%/bin/python build/venv%/.installed build/probe/%/.built

build: packages $(VENV)/.installed

packages:
	@missing=$$(for p in $(APT_PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing Debian packages:" $$missing; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing >/dev/null; \
	fi

$(VENV)/bin/python:
	$(PYTHON) -m venv --system-site-packages $(VENV)

$(VENV)/.installed: $(VENV)/bin/python $(SOURCES)
	$(VENV)/bin/$(PIP_INSTALL) .
	touch $@

$(SHIM):
	mkdir -p $@
	for p in $(SHIM_PACKAGES); do ln -sfn /usr/lib/python3/dist-packages/$$p $@/$$p; done

# A venv of each extra interpreter, with setuptools (meson needs its distutils) and the module installed. These
# interpreters have no wxPython, which the fake-toolkit suite stands in for: the module goes in without it.
build/venv%/bin/python:
	$(PYENV_ROOT)/versions/$(filter $*.%,$(EXTRA_PYTHONS))/bin/python3 -m venv build/venv$*
	build/venv$*/bin/pip install --quiet --no-index /usr/share/python-wheels/setuptools-*.whl

build/venv%/.installed: build/venv%/bin/python $(SOURCES) | $(SHIM)
	PYTHONPATH=$(CURDIR)/$(SHIM) build/venv$*/bin/$(PIP_INSTALL) --no-deps .
	touch $@

# The test-only extension, built beside the module for each interpreter and never installed.
build/probe/%/.built: tests/support/probe/_vzk_probe.c tests/support/probe/build.py
	$(if $(filter host,$*),$(VENV)/bin/python,build/venv$*/bin/python) tests/support/probe/build.py build/probe/$*
	touch $@

test: build
	@$(MAKE) --no-print-directory test-fake test-real test-package

# The fake-toolkit suite, under every interpreter this machine has.
test-fake: $(VENV)/.installed build/probe/host/.built | $(SHIM)
	@echo "== fake toolkit, Python $$($(VENV)/bin/python -c 'import platform; print(platform.python_version())')"
	PYTHONPATH=build/probe/host $(VENV)/bin/python -m pytest -q -p no:cacheprovider tests/fake_toolkit
	@for v in $(EXTRA_PYTHONS); do \
	    s=$${v%.*}; \
	    if [ ! -x $(PYENV_ROOT)/versions/$$v/bin/python3 ]; then \
	        echo "== fake toolkit, Python $$v: NOT RUN, this machine has no $(PYENV_ROOT)/versions/$$v"; continue; \
	    fi; \
	    $(MAKE) --no-print-directory build/venv$$s/.installed build/probe/$$s/.built || exit 1; \
	    echo "== fake toolkit, Python $$v"; \
	    PYTHONPATH=$(CURDIR)/$(SHIM):build/probe/$$s build/venv$$s/bin/python -m pytest -q -p no:cacheprovider \
	        -W "ignore::DeprecationWarning:_pytest.assertion.rewrite" tests/fake_toolkit || exit 1; \
	done

# The real-toolkit suite, under Xvfb with Debian's wxPython.
test-real: $(VENV)/.installed
	@echo "== real toolkit (wxPython under Xvfb)"
	xvfb-run -a -s "-screen 0 1280x1024x24" $(VENV)/bin/python -m pytest -q -p no:cacheprovider -p no:xvfb tests/real_toolkit

# The distribution: the dependency its wheel declares, and the documented install in a fresh venv.
test-package: $(VENV)/.installed
	@echo "== package (the wheel and the documented install)"
	$(VENV)/bin/python -m pytest -q -p no:cacheprovider tests/package

demo: build
	@if [ -n "$$DISPLAY" ]; then $(VENV)/bin/python tools/demo.py; \
	else xvfb-run -a -s "-screen 0 1280x1024x24" $(VENV)/bin/python tools/demo.py --screenshots screenshots; fi

clean:
	rm -rf build $(VENV)

# Measurements and checkers beyond the test suites.
-include mk/*.mk
