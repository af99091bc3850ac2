' A host's curve import, as the README shows it: LoadFwdTxt, then Copy(n) for each curve.
' cscript //nologo example.vbs FORWARD-TEXT-FILE
Option Explicit

Dim curve, n
Set curve = CreateObject("Vorlane.CurveData")
If Not curve.LoadFwdTxt(WScript.Arguments(0)) Then
    WScript.Echo "nothing imported"       ' no "#DEPTH" line, or a message box said why
    WScript.Quit 1
End If
For n = 0 To curve.CopyCvrNum - 1
    If Not curve.Copy(n) Then WScript.Quit 1
    ' curve n is on the clipboard now: the host pastes it here
Next
WScript.Echo curve.CopyCvrNum & " curves imported"
WScript.Quit 0
