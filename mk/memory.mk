# Memory checks of the extension module.
#
#   make check-memory   installs what is missing, builds three copies of the module under build/memory and
#                       runs, in parallel, with one log each in build/memory/logs:
#     reference balance   Debian's debug interpreter, module built against its headers (build/memory/dbg):
#                         refcount-fake-<dialog>   a fault at every operation of a construction, the argument
#                                                  rule's error paths and the handlers keep no reference
#                         refcount-real            a round of each dialog on the real toolkit keeps exactly
#                                                  as many references as its plain-Python twin's round
#                         refcount-hostile         every object the module makes reachable, put through what
#                                                  Python code can do to it, keeps no reference
#     allocation failure  tools/memory/nomemory.py: every allocation of a first import and of a construction of
#                         each dialog fails in turn, each point in a fresh process; every point ends in
#                         MemoryError (or success) and the operation works again afterwards:
#                         nomemory-dbg             under the debug interpreter, no reference left behind
#                         nomemory                 under the release interpreter, with the installed module
#                         nomemory-3.12            under pyenv's 3.12, where this machine has it
#     valgrind            memcheck with PYTHONMALLOC=malloc over the real toolkit (build/memory/valgrind):
#                         valgrind-<test file>     each file of tests/real_toolkit but the repetition soak
#                         valgrind-round           each dialog constructed, shown, clicked and destroyed
#                         valgrind-toolkit         the same round on the twins alone, and an import of wx
#                                                  without an app: the toolkit's own noise, which
#                                                  tools/memory/toolkit.supp suppresses
#                         supp                     no suppression (ours or Debian's python3.supp) can
#                                                  match a frame of the module
#     sanitizers          the fake-toolkit suite on an AddressSanitizer + UndefinedBehaviorSanitizer build
#                         (build/memory/asan): asan
#
# Every recipe names its paths from the top of the checkout; nothing is written outside build/.

MEM              := build/memory
MEM_TOOLS        := tools/memory
MEM_LOGS         := $(MEM)/logs
MEM_PACKAGES     := python3-dbg valgrind libasan8 libubsan1 xvfb
MEM_PYTHON_DBG   := /usr/bin/python3-dbg
MEM_JOBS         := $(shell nproc 2>/dev/null || echo 2)
MEM_RUN          := $(MEM_TOOLS)/run.sh
MEM_XVFB         := $(MEM_TOOLS)/with_xvfb.sh
MEM_DIALOGS      := DigitKeypad AlphaKeypad DigitPasswordKeypad
# The real-toolkit suite under valgrind, file by file, but for the repetition soak: its hundreds of
# constructions take over ten minutes under valgrind, and valgrind-round repeats each dialog already.
MEM_SUITE        := $(filter-out tests/real_toolkit/test_repetition.py,$(sort $(wildcard tests/real_toolkit/test_*.py)))

# Debian's wxPython frees some sip method descriptors that the collector still tracks; the debug interpreter
# warns about each, and showing the warning can start a collection that aborts on the half-freed object.
MEM_DBG_PYTHON   := $(MEM_PYTHON_DBG) -W ignore::ResourceWarning

MEM_VALGRIND     := valgrind --tool=memcheck --error-exitcode=99 --leak-check=full --show-leak-kinds=definite \
                    --errors-for-leak-kinds=definite --num-callers=40 --child-silent-after-fork=yes \
                    --gen-suppressions=all --suppressions=/usr/lib/valgrind/python3.supp \
                    --suppressions=$(MEM_TOOLS)/toolkit.supp
# Python's own allocator would hide the module's blocks from valgrind; the accessibility bridge would only
# add D-Bus noise (and a forked helper) to every run.
MEM_VALGRIND_ENV := PYTHONMALLOC=malloc NO_AT_BRIDGE=1

# libasan first, then libstdc++: the interpreter itself is no C++ program, and the sanitizer's throw
# interceptor must find the real __cxa_throw when it starts. Locals live on the sanitizer's own stacks, which
# also shows that the recursion check measures the thread's stack by its frames, not by a local's address.
MEM_ASAN_PRELOAD = $(shell g++ -print-file-name=libasan.so) $(shell g++ -print-file-name=libstdc++.so)
MEM_ASAN_ENV      = LD_PRELOAD="$(MEM_ASAN_PRELOAD)" \
                    ASAN_OPTIONS=detect_leaks=0:abort_on_error=0:detect_stack_use_after_return=1 \
                    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 PYTHONMALLOC=malloc

MEM_SUITE_CHECKS := $(patsubst tests/real_toolkit/%.py,memory-valgrind-%,$(MEM_SUITE))
MEM_FAKE_CHECKS  := $(MEM_DIALOGS:%=memory-refcount-fake-%)
# Longest first, so that the parallel run ends soonest.
MEM_CHECKS       := $(MEM_SUITE_CHECKS) memory-asan memory-refcount-fake-AlphaKeypad memory-valgrind-round \
                    memory-nomemory-dbg memory-valgrind-toolkit \
                    $(filter-out memory-refcount-fake-AlphaKeypad,$(MEM_FAKE_CHECKS)) memory-refcount-real \
                    memory-refcount-hostile memory-nomemory memory-nomemory-3.12 memory-supp

.PHONY: check-memory memory-packages memory-builds memory-checks memory-asan memory-refcount-real \
        memory-valgrind-round memory-valgrind-toolkit memory-supp memory-debug-build memory-nomemory \
        memory-nomemory-dbg memory-nomemory-3.12 memory-refcount-hostile $(MEM_SUITE_CHECKS) $(MEM_FAKE_CHECKS)

check-memory: build build/probe/host/.built memory-packages
	@start=$$SECONDS; mkdir -p $(MEM_LOGS); rm -f $(MEM_LOGS)/verdicts; \
	$(MAKE) --no-print-directory -j$(MEM_JOBS) memory-builds && \
	$(MAKE) --no-print-directory -j$(MEM_JOBS) --keep-going --output-sync=target memory-checks; \
	status=$$?; \
	echo "== memory: $$((SECONDS - start)) s in all, logs in $(MEM_LOGS)"; \
	echo "memory: $$(grep -c ' passed$$' $(MEM_LOGS)/verdicts 2>/dev/null) passed, $$(grep -c ' failed$$' $(MEM_LOGS)/verdicts 2>/dev/null) failed"; \
	exit $$status

memory-packages:
	@missing=$$(for p in $(MEM_PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing Debian packages:" $$missing; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing >/dev/null; \
	fi

memory-checks: $(MEM_CHECKS)

# ---------------------------------------------------------------------------------------------------------
# The three builds, each set up once and brought up to date by ninja.

memory-builds: $(MEM)/dbg/.built $(MEM)/valgrind/.built $(MEM)/asan/.built $(MEM)/probe-dbg/.built

$(MEM)/dbg/build.ninja:      MEM_SETUP := --native-file $(MEM_TOOLS)/python3-dbg.ini -Dbuildtype=debug
$(MEM)/valgrind/build.ninja: MEM_SETUP := -Dbuildtype=debugoptimized
$(MEM)/asan/build.ninja:     MEM_SETUP := -Dbuildtype=debugoptimized -Db_sanitize=address,undefined -Db_lundef=false

$(MEM)/%/build.ninja: meson.build
	@rm -rf $(MEM)/$* && mkdir -p $(MEM_LOGS)
	@meson setup $(MEM_SETUP) -Dwerror=true $(MEM)/$* . >$(MEM_LOGS)/setup-$*.log 2>&1 || { cat $(MEM_LOGS)/setup-$*.log; exit 1; }

$(MEM)/%/.built: $(MEM)/%/build.ninja $(SOURCES)
	@ninja -C $(MEM)/$* >$(MEM_LOGS)/build-$*.log 2>&1 || { cat $(MEM_LOGS)/build-$*.log; exit 1; }
	@echo "== memory: built $(MEM)/$*"
	@touch $@

# The test-only probe extension, for the debug interpreter.
$(MEM)/probe-dbg/.built: tests/support/probe/_vzk_probe.c tests/support/probe/build.py
	@$(MEM_PYTHON_DBG) tests/support/probe/build.py $(MEM)/probe-dbg >/dev/null
	@touch $@

# ---------------------------------------------------------------------------------------------------------
# Reference balance under the debug interpreter.

# The debug build really is one: -I to the debug interpreter's headers, Py_DEBUG seen by its compile lines.
memory-debug-build:
	@$(MEM_RUN) debug-build $(MEM_LOGS)/debug-build.log $(MEM_DBG_PYTHON) $(MEM_TOOLS)/check_debug_build.py $(MEM)/dbg

$(MEM_FAKE_CHECKS): memory-refcount-fake-%: memory-debug-build
	@$(MEM_RUN) refcount-fake-$* $(MEM_LOGS)/refcount-fake-$*.log \
	    env PYTHONPATH=$(CURDIR)/$(MEM)/dbg:$(CURDIR)/$(MEM)/probe-dbg \
	    $(MEM_DBG_PYTHON) $(MEM_TOOLS)/refcount.py --module-dir $(MEM)/dbg fake $*

memory-refcount-hostile: memory-debug-build
	@$(MEM_RUN) refcount-hostile $(MEM_LOGS)/refcount-hostile.log \
	    env PYTHONPATH=$(CURDIR)/$(MEM)/dbg \
	    $(MEM_DBG_PYTHON) -m pytest -q -p no:cacheprovider -p no:xvfb tests/fake_toolkit/test_hostile_objects.py

memory-refcount-real: memory-debug-build
	@$(MEM_RUN) refcount-real $(MEM_LOGS)/refcount-real.log \
	    env PYTHONPATH=$(CURDIR)/$(MEM)/dbg $(MEM_XVFB) \
	    $(MEM_DBG_PYTHON) $(MEM_TOOLS)/refcount.py --module-dir $(MEM)/dbg real

# ---------------------------------------------------------------------------------------------------------
# Allocation failure at every point. Each sweep runs its points side by side on all cores.

MEM_NOMEMORY_TARGETS := import $(MEM_DIALOGS)

memory-nomemory-dbg: memory-debug-build
	@$(MEM_RUN) nomemory-dbg $(MEM_LOGS)/nomemory-dbg.log \
	    env PYTHONPATH=$(CURDIR)/$(MEM)/dbg \
	    $(MEM_DBG_PYTHON) $(MEM_TOOLS)/nomemory.py --jobs $(MEM_JOBS) $(MEM_NOMEMORY_TARGETS)

memory-nomemory:
	@$(MEM_RUN) nomemory $(MEM_LOGS)/nomemory.log \
	    $(VENV)/bin/python $(MEM_TOOLS)/nomemory.py --jobs $(MEM_JOBS) $(MEM_NOMEMORY_TARGETS)

memory-nomemory-3.12:
	@if [ ! -x $(PYENV_ROOT)/versions/3.12.1/bin/python3 ]; then \
	    echo "== memory: nomemory-3.12: NOT RUN, this machine has no $(PYENV_ROOT)/versions/3.12.1"; \
	else \
	    $(MAKE) --no-print-directory build/venv3.12/.installed >/dev/null && \
	    $(MEM_RUN) nomemory-3.12 $(MEM_LOGS)/nomemory-3.12.log \
	        build/venv3.12/bin/python $(MEM_TOOLS)/nomemory.py --jobs $(MEM_JOBS) $(MEM_NOMEMORY_TARGETS); \
	fi

# ---------------------------------------------------------------------------------------------------------
# valgrind over the real toolkit.

$(MEM_SUITE_CHECKS): memory-valgrind-%:
	@rm -f $(MEM_LOGS)/valgrind-$*.log.valgrind
	@$(MEM_RUN) valgrind-$* $(MEM_LOGS)/valgrind-$*.log \
	    env $(MEM_VALGRIND_ENV) PYTHONPATH=$(CURDIR)/$(MEM)/valgrind:$(CURDIR)/$(MEM_TOOLS) \
	    VZK_EXPECT_MODULE_DIR=$(MEM)/valgrind $(MEM_XVFB) \
	    $(MEM_VALGRIND) --log-file=$(MEM_LOGS)/valgrind-$*.log.valgrind \
	    $(PYTHON) -m pytest -q -p no:cacheprovider -p no:xvfb -p expect_module tests/real_toolkit/$*.py

memory-valgrind-round:
	@rm -f $(MEM_LOGS)/valgrind-round.log.valgrind
	@$(MEM_RUN) valgrind-round $(MEM_LOGS)/valgrind-round.log \
	    env $(MEM_VALGRIND_ENV) PYTHONPATH=$(CURDIR)/$(MEM)/valgrind $(MEM_XVFB) \
	    $(MEM_VALGRIND) --log-file=$(MEM_LOGS)/valgrind-round.log.valgrind \
	    $(PYTHON) $(MEM_TOOLS)/module_round.py $(MEM)/valgrind

memory-valgrind-toolkit:
	@rm -f $(MEM_LOGS)/valgrind-toolkit*.log.valgrind
	@$(MEM_RUN) valgrind-toolkit $(MEM_LOGS)/valgrind-toolkit.log \
	    env $(MEM_VALGRIND_ENV) $(MEM_XVFB) \
	    $(MEM_VALGRIND) --log-file=$(MEM_LOGS)/valgrind-toolkit.log.valgrind \
	    $(PYTHON) $(MEM_TOOLS)/toolkit_only.py
	@$(MEM_RUN) valgrind-toolkit-import $(MEM_LOGS)/valgrind-toolkit-import.log \
	    env $(MEM_VALGRIND_ENV) $(MEM_XVFB) \
	    $(MEM_VALGRIND) --log-file=$(MEM_LOGS)/valgrind-toolkit-import.log.valgrind \
	    $(PYTHON) $(MEM_TOOLS)/toolkit_only.py --no-app

memory-supp:
	@$(MEM_RUN) supp $(MEM_LOGS)/supp.log \
	    $(PYTHON) $(MEM_TOOLS)/check_supp.py $(MEM_TOOLS)/toolkit.supp,/usr/lib/valgrind/python3.supp \
	    $(wildcard $(MEM)/*/vzk_keydeck*.so)

# ---------------------------------------------------------------------------------------------------------
# AddressSanitizer + UndefinedBehaviorSanitizer over the fake-toolkit suite. The sanitizers report on the
# process's own stderr, which pytest must not capture (--capture=sys), or a report dies with the process.

memory-asan:
	@$(MEM_RUN) asan $(MEM_LOGS)/asan.log \
	    env $(MEM_ASAN_ENV) \
	    PYTHONPATH=$(CURDIR)/$(MEM)/asan:$(CURDIR)/build/probe/host:$(CURDIR)/$(MEM_TOOLS) \
	    VZK_EXPECT_MODULE_DIR=$(MEM)/asan \
	    $(VENV)/bin/python -m pytest -q --capture=sys -p no:cacheprovider -p no:xvfb -p expect_module \
	    tests/fake_toolkit
