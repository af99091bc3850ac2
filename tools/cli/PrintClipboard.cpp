// PrintClipboard: every kit format on the clipboard, decoded, in the kit's tab-separated form.
#include <cstdio>
#include <vector>

#include "kit/KitBlock.h"
#include "kit/KitFormat.h"
#include "tools/cli/CliHost.h"

namespace vorlane::cli {

// Every kind in kAllKitKinds is tried in turn, and one that PasteKit cannot deliver is skipped
// without output.
int PrintClipboard()
{
    int found = 0;
    for (KitKind kind : kAllKitKinds) {
        DecodedKit kit;
        if (!PasteKit(kind, kit))
            continue;
        // These are borrowed pointers: kit keeps ownership, so the list must not outlive this pass
        // of the loop.
        std::vector<const CClipBoadBase*> objects;
        for (const auto& o : kit.objects)
            objects.push_back(o.get());
        found += static_cast<int>(objects.size());
        std::printf("[%s] %zu object(s)\n", KitFormatName(kind), objects.size());
        std::string text = RenderKitText(objects);
        // A terminator counted in the string's length is dropped, so that only text is converted.
        if (!text.empty() && text.back() == '\0')
            text.pop_back();
        std::fputs(ToUtf8(text).c_str(), stdout);
        std::fputs("\n", stdout);
    }
    if (found == 0)
        std::printf("no kit data on the clipboard\n");
    return found;
}

}  // namespace vorlane::cli
