// The Wine test host's entry: one apartment, the dialog hook, then every test.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include "tests/wine/DialogHook.h"

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (FAILED(CoInitialize(nullptr))) {
        std::fprintf(stderr, "CoInitialize failed\n");
        return 1;
    }
    vorlane::test::DialogHook::Instance().Install();
    const int result = RUN_ALL_TESTS();
    vorlane::test::DialogHook::Instance().Uninstall();
    CoUninitialize();
    return result;
}
