// Shared helpers of the end-to-end scenarios: a fixture over TheHost() and short call forms.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/DialogIds.h"
#include "kit/KitBlock.h"
#include "tests/scenarios/Host.h"

namespace vorlane::test {

// The first line of a test that reads the test data from other software.
#define SKIP_WITHOUT_TESTDATA()                                                                     \
    if (!::vorlane::test::kTestData)                                                                \
    GTEST_SKIP() << "no test data from other software: ../shared/testdata is not beside the clone"

class Scenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.HoldClipboard(false);
        host.ClearClipboard();
        host.TakeMessages();
    }
    void TearDown() override { host.HoldClipboard(false); }

    std::unique_ptr<HostObject> Create(const char* progId)
    {
        auto object = host.Create(progId);
        EXPECT_TRUE(object) << progId;
        return object;
    }

    static Value S(const std::string& s) { return Value::String(s); }
    static Value P(const std::string& path) { return Value::Path(path); }
    static Value Null() { return Value::String(nullptr); }

    // A method call that must reach the server and return a BOOL.
    static bool Method(HostObject& o, const char* name, std::vector<Value> args)
    {
        const InvokeOutcome r = o.Call(name, kInvokeMethod, std::move(args));
        EXPECT_EQ(r.status, InvokeStatus::Ok) << name << ": " << r.exceptionText.c_str();
        EXPECT_EQ(r.result.Type(), VarType::Bool) << name;
        return r.result.AsBool();
    }

    static Value Get(HostObject& o, const char* name)
    {
        const InvokeOutcome r = o.Call(name, kInvokePropertyGet, {});
        EXPECT_EQ(r.status, InvokeStatus::Ok) << name;
        return r.result;
    }

    static void Put(HostObject& o, const char* name, Value v)
    {
        const InvokeOutcome r = o.Call(name, kInvokePropertyPut, {std::move(v)});
        EXPECT_EQ(r.status, InvokeStatus::Ok) << name;
    }

    std::string Clip(const std::string& format)
    {
        std::string bytes;
        return host.ClipboardBytes(format, bytes) ? bytes : std::string("<absent>");
    }

    // CF_TEXT up to its first zero byte.
    std::string ClipText()
    {
        std::string bytes = Clip("CF_TEXT");
        const std::size_t z = bytes.find('\0');
        return z == std::string::npos ? bytes : bytes.substr(0, z);
    }

    // The one object of the kind's format now on the clipboard, decoded; null when absent.
    template <class T>
    std::unique_ptr<T> Pasted(KitKind kind)
    {
        std::string bytes;
        DecodedKit kit;
        if (!host.ClipboardBytes(KitFormatName(kind), bytes) || !DecodeKit(bytes, kit) || kit.objects.size() != 1)
            return nullptr;
        return std::unique_ptr<T>(static_cast<T*>(kit.objects[0].release()));
    }

    // Object n of the last import, as Copy(n) puts it on the clipboard.
    template <class T>
    std::unique_ptr<T> Copied(HostObject& o, int n, KitKind kind)
    {
        host.ClearClipboard();
        EXPECT_TRUE(Method(o, "Copy", {Value::Short(static_cast<std::int16_t>(n))})) << n;
        return Pasted<T>(kind);
    }

    Host& host = TheHost();
};

// Scenarios that play the user of the server's dialogs.
class InteractiveScenario : public Scenario {
protected:
    void SetUp() override
    {
        Scenario::SetUp();
        if (!host.AnswersDialogs())
            GTEST_SKIP() << host.Name() << " host does not answer dialogs";
        host.TakeShownDialogs();
    }
};

}  // namespace vorlane::test
