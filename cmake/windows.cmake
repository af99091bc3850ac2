# Windows cross-build: for now the core as a static library, so nothing Linux-only creeps in.
# The DLL, the Win32 back end and the Wine test host are added here.
