"""Empty: importable like the toolkit's resource submodule; nothing in it is used."""
