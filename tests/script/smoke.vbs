' Smoke test through the system's script host: objects by ProgID, a forward-text import.
' cscript //nologo smoke.vbs FORWARD-TEXT-FILE   (the file holds three curves)
Option Explicit

Dim failures
failures = 0

Sub Check(ok, what)
    If ok Then
        WScript.Echo "ok: " & what
    Else
        WScript.Echo "FAILED: " & what
        failures = failures + 1
    End If
End Sub

Dim progIds, progId, o
progIds = Array("Vorlane.CoreData", "Vorlane.CurveData", "Vorlane.DiscreteData", _
                "Vorlane.LithologyData", "Vorlane.PropLayData", "Vorlane.SampleData", _
                "Vorlane.SymbolData", "Vorlane.TextLayData")
For Each progId In progIds
    Set o = CreateObject(progId)
    Check IsObject(o), "CreateObject " & progId
    Set o = Nothing
Next

Dim curve
Set curve = CreateObject("Vorlane.CurveData")
Check curve.CopyCvrNum = 0, "a fresh object counts 0"
Check curve.LoadFwdTxt(WScript.Arguments(0)), "LoadFwdTxt"
Check curve.CopyCvrNum = 3, "CopyCvrNum = 3 (" & curve.CopyCvrNum & ")"
Check curve.Copy(0), "Copy(0)"
Check curve.Copy(2), "Copy(2)"
Check Not curve.Copy(3), "Copy(3) is FALSE"
curve.CopyCvrNum = 7
Check curve.copycvrnum = 3, "CopyCvrNum ignores writes, names in any case"
curve.LoadNext = True
Check curve.LoadNext, "LoadNext round trip"

If failures > 0 Then
    WScript.Echo failures & " check(s) failed"
    WScript.Quit 1
End If
WScript.Echo "all checks passed"
WScript.Quit 0
