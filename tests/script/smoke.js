// Smoke test through the system's script host: objects by ProgID, a forward-text import.
// cscript //nologo smoke.js FORWARD-TEXT-FILE   (the file holds three curves)
var failures = 0;

function check(ok, what) {
    WScript.Echo((ok ? "ok: " : "FAILED: ") + what);
    if (!ok)
        failures++;
}

var progIds = ["Vorlane.CoreData", "Vorlane.CurveData", "Vorlane.DiscreteData",
               "Vorlane.LithologyData", "Vorlane.PropLayData", "Vorlane.SampleData",
               "Vorlane.SymbolData", "Vorlane.TextLayData"];
for (var i = 0; i < progIds.length; i++) {
    var o = new ActiveXObject(progIds[i]);
    check(typeof o === "object", "new ActiveXObject " + progIds[i]);
}

var curve = new ActiveXObject("Vorlane.CurveData");
check(curve.CopyCvrNum === 0, "a fresh object counts 0");
check(curve.LoadFwdTxt(WScript.Arguments(0)) === true, "LoadFwdTxt");
check(curve.CopyCvrNum === 3, "CopyCvrNum = 3 (" + curve.CopyCvrNum + ")");
check(curve.Copy(1) === true, "Copy(1)");
check(curve.Copy(-1) === false, "Copy(-1) is false");
var missing = false;
try {
    curve.NoSuchMember();
} catch (e) {
    missing = true;
}
check(missing, "an unknown member raises an error");

if (failures > 0)
    WScript.Echo(failures + " check(s) failed");
else
    WScript.Echo("all checks passed");
WScript.Quit(failures > 0 ? 1 : 0);
