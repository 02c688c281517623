# make bench: what the module costs against the plain-Python twins of its dialogs, figure by figure, and its
# memory under repetition (tools/bench.py). Not part of `make test`; a full run takes about five minutes.
# BENCH_ARGS passes options on, for instance `make bench BENCH_ARGS="--cycles 200"`.
BENCH_ARGS ?=

.PHONY: bench
bench: $(VENV)/.installed
	xvfb-run -a -s "-screen 0 1280x1024x24" $(VENV)/bin/python tools/bench.py --memory --cycles 2000 $(BENCH_ARGS)
