' The demo: a host's forward-text import. Each curve that Copy(n) puts on the clipboard is
' decoded by the command-line host, while this host still runs, into the file OUT.
' cscript //nologo demo.vbs FORWARD-TEXT-FILE VORLANE-CLI OUT
Option Explicit

Dim file, cli, out, shell, curve, count, n
file = WScript.Arguments(0)
cli = WScript.Arguments(1)
out = WScript.Arguments(2)
Set shell = CreateObject("WScript.Shell")

Set curve = CreateObject("Vorlane.CurveData")
If Not curve.LoadFwdTxt(file) Then
    WScript.Echo "LoadFwdTxt(" & file & ") = False"
    WScript.Quit 1
End If
count = curve.CopyCvrNum
WScript.Echo "LoadFwdTxt(" & file & ") = True, CopyCvrNum = " & count

For n = 0 To count - 1
    If Not curve.Copy(n) Then
        WScript.Echo "Copy(" & n & ") = False"
        WScript.Quit 1
    End If
    WScript.Echo "Copy(" & n & ") = True"
    If shell.Run("""" & cli & """ clipboard """ & out & """", 0, True) <> 0 Then
        WScript.Echo "the command-line host found no curve on the clipboard"
        WScript.Quit 1
    End If
Next
WScript.Quit 0
