// The host that end-to-end scenarios talk to: native (headless back end) or COM under Wine.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "automation/Dispatch.h"

namespace vorlane::test {

class HostObject {
public:
    virtual ~HostObject() = default;
    // Calls a member by name or by DISPID; arguments in declaration order.
    virtual InvokeOutcome Call(const char* name, unsigned flags, std::vector<Value> args) = 0;
    virtual InvokeOutcome CallId(long dispid, unsigned flags, std::vector<Value> args) = 0;
};

class Host {
public:
    virtual ~Host() = default;
    virtual const char* Name() const = 0;

    // Creates an object by ProgID; null when the ProgID cannot be created.
    virtual std::unique_ptr<HostObject> Create(const char* progId) = 0;

    // Writes a fixture file and returns its path as this host passes it to the server.
    virtual std::string WriteFixture(const std::string& name, const std::string& bytes) = 0;
    // A path, as this host passes it, of a file that does not exist.
    virtual std::string MissingPath() = 0;
    // The path of a file of ../shared/testdata or samples/, as this host passes it.
    virtual std::string DataPath(const std::string& relative) = 0;

    // The clipboard. Formats by name: "CF_TEXT" or a registered format's name.
    virtual void ClearClipboard() = 0;
    virtual std::vector<std::string> ClipboardFormatNames() = 0;
    virtual bool ClipboardBytes(const std::string& formatName, std::string& bytes) = 0;
    // Another program holds the clipboard open while set.
    virtual void HoldClipboard(bool held) = 0;

    // Message boxes the server showed since the last call (each answered with OK).
    virtual std::vector<std::string> TakeMessages() = 0;
};

// The host of this test program.
Host& TheHost();

}  // namespace vorlane::test
