// Shared helpers of the end-to-end scenarios: a fixture over TheHost() and short call forms.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenarios/Host.h"

namespace vorlane::test {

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

    Host& host = TheHost();
};

}  // namespace vorlane::test
