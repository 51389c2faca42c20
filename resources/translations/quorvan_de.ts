<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Examples</name>
    <message>
        <source>A house, step by step</source>
        <translation>Ein Haus, Schritt für Schritt</translation>
    </message>
    <message>
        <source>Square spiral</source>
        <translation>Quadratische Spirale</translation>
    </message>
    <message>
        <source>Tree</source>
        <translation>Baum</translation>
    </message>
    <message>
        <source>Ask a name (READLIST, READCHAR)</source>
        <translation>Nach einem Namen fragen (READLIST, READCHAR)</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>The menus speak the new language when the workbench is next started; the translations beneath messages and the hints follow it at once.</source>
        <translation>Die Menüs sprechen die neue Sprache, wenn die Werkbank das nächste Mal startet; die Übersetzungen unter Meldungen und die Hinweise folgen ihr sofort.</translation>
    </message>
    <message>
        <source>Follow the &amp;Desktop</source>
        <translation>Wie der &amp;Desktop</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Idle</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Waiting for input (READLIST / READCHAR)</source>
        <translation>Wartet auf Eingabe (READLIST / READCHAR)</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>Angehalten</translation>
    </message>
</context>
<context>
    <name>shell::DemoDialog</name>
    <message>
        <source>About Logo Demo...</source>
        <translation>Über die Logo-Demo...</translation>
    </message>
</context>
<context>
    <name>workbench::CheckMarks</name>
    <message>
        <source>Check While &amp;Typing</source>
        <translation>Beim &amp;Tippen prüfen</translation>
    </message>
    <message>
        <source>Underline the traps the checker finds while you type</source>
        <translation>Die Fallen unterstreichen, die die Prüfung beim Tippen findet</translation>
    </message>
    <message>
        <source>The checker found before the run:</source>
        <translation>Die Prüfung fand vor dem Lauf:</translation>
    </message>
    <message>
        <source>Go to line %1 of the program</source>
        <translation>Zu Zeile %1 des Programms gehen</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>Warnung</translation>
    </message>
</context>
<context>
    <name>workbench::FindBar</name>
    <message>
        <source>Find in the program</source>
        <translation>Im Programm suchen</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Suchen:</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächstes</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Vorheriges</translation>
    </message>
    <message>
        <source>Close (Esc)</source>
        <translation>Schließen (Esc)</translation>
    </message>
</context>
<context>
    <name>workbench::LessonWindow</name>
    <message>
        <source>A first lesson</source>
        <translation>Eine erste Lektion</translation>
    </message>
    <message>
        <source>The lesson is not built into this workbench.</source>
        <translation>Die Lektion ist in diese Werkbank nicht eingebaut.</translation>
    </message>
</context>
<context>
    <name>workbench::ListenerPanel</name>
    <message>
        <source>What you type below, what the program prints and its messages appear here.</source>
        <translation>Was Sie unten tippen, was das Programm ausgibt, und seine Meldungen erscheinen hier.</translation>
    </message>
    <message>
        <source>The program waits for a line: type it here and press Enter</source>
        <translation>Das Programm wartet auf eine Zeile: tippen Sie sie hier und drücken Sie Enter</translation>
    </message>
    <message>
        <source>The program is paused: F6 continues, F10 steps, Esc stops it</source>
        <translation>Das Programm ist angehalten: F6 setzt fort, F10 geht einen Schritt, Esc beendet es</translation>
    </message>
    <message>
        <source>A program is running: Esc stops it</source>
        <translation>Ein Programm läuft: Esc hält es an</translation>
    </message>
    <message>
        <source>Type a Logo instruction and press Enter</source>
        <translation>Tippen Sie eine Logo-Anweisung und drücken Sie Enter</translation>
    </message>
    <message>
        <source>The input goes on: END, ] or ) closes it</source>
        <translation>Die Eingabe geht weiter: END, ] oder ) schließt sie</translation>
    </message>
    <message>
        <source>Go to line %1 of the program</source>
        <translation>Zu Zeile %1 des Programms gehen</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>called from line %1</source>
        <translation>aufgerufen von Zeile %1</translation>
    </message>
    <message>
        <source>hint: %1</source>
        <translation>Hinweis: %1</translation>
    </message>
</context>
<context>
    <name>workbench::ReferencePanel</name>
    <message>
        <source>Search the reference (name or text)</source>
        <translation>In der Referenz suchen (Name oder Text)</translation>
    </message>
    <message>
        <source>The language reference is not built into this workbench.</source>
        <translation>Die Sprachreferenz ist in diese Werkbank nicht eingebaut.</translation>
    </message>
    <message>
        <source>Put the cursor on a word and press F1.</source>
        <translation>Setzen Sie den Cursor auf ein Wort und drücken Sie F1.</translation>
    </message>
    <message>
        <source>The reference has no entry for %1.</source>
        <translation>Die Referenz hat keinen Eintrag für %1.</translation>
    </message>
</context>
<context>
    <name>workbench::WorkbenchWindow</name>
    <message>
        <source>The engine could not be started.</source>
        <translation>Die Maschine konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>F5 runs the program, F10 steps through it, F1 shows the reference for the word at the cursor.</source>
        <translation>F5 startet das Programm, F10 geht es Schritt für Schritt durch, F1 zeigt die Referenz zum Wort am Cursor.</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Open a Logo program</source>
        <translation>Ein Logo-Programm öffnen</translation>
    </message>
    <message>
        <source>Logo programs (*.lgo *.txt);;All files (*)</source>
        <translation>Logo-Programme (*.lgo *.txt);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save &amp;Picture as PNG...</source>
        <translation>&amp;Bild als PNG speichern...</translation>
    </message>
    <message>
        <source>&amp;Run Program</source>
        <translation>Programm &amp;starten</translation>
    </message>
    <message>
        <source>Run &amp;Selection</source>
        <translation>&amp;Auswahl ausführen</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>S&amp;tep</source>
        <translation>Sc&amp;hritt</translation>
    </message>
    <message>
        <source>St&amp;op</source>
        <translation>Anha&amp;lten</translation>
    </message>
    <message>
        <source>R&amp;eset Engine</source>
        <translation>Maschine &amp;zurücksetzen</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>&amp;Reference for the Word at the Cursor</source>
        <translation>&amp;Referenz zum Wort am Cursor</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Ein&amp;fügen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>&amp;Larger Text</source>
        <translation>&amp;Größerer Text</translation>
    </message>
    <message>
        <source>&amp;Smaller Text</source>
        <translation>&amp;Kleinerer Text</translation>
    </message>
    <message>
        <source>&amp;Usual Text Size</source>
        <translation>&amp;Übliche Textgröße</translation>
    </message>
    <message>
        <source>Run Program in a &amp;Fresh Engine</source>
        <translation>Programm in einer &amp;frischen Maschine starten</translation>
    </message>
    <message>
        <source>Run Program and Step start with an empty workspace and a clean picture, as if the workbench had just started; unchecked, they run in the engine the listener and the last run used</source>
        <translation>Programm starten und Schritt beginnen mit leerem Arbeitsspeicher und sauberem Bild, als wäre die Werkbank gerade gestartet; ohne Haken laufen sie in der Maschine, die die Eingabezeile und der letzte Lauf benutzt haben</translation>
    </message>
    <message>
        <source>A &amp;First Lesson</source>
        <translation>Eine &amp;erste Lektion</translation>
    </message>
    <message>
        <source>Run the whole program (F5)</source>
        <translation>Das ganze Programm starten (F5)</translation>
    </message>
    <message>
        <source>Run the selected lines, or the cursor&apos;s line (Ctrl+Enter)</source>
        <translation>Die ausgewählten Zeilen oder die Zeile des Cursors ausführen (Strg+Enter)</translation>
    </message>
    <message>
        <source>Pause the run, or continue it (F6)</source>
        <translation>Den Lauf anhalten oder fortsetzen (F6)</translation>
    </message>
    <message>
        <source>Run up to the start of the next line and wait there (F10)</source>
        <translation>Bis zum Anfang der nächsten Zeile laufen und dort warten (F10)</translation>
    </message>
    <message>
        <source>Stop the run (Esc)</source>
        <translation>Den Lauf beenden (Esc)</translation>
    </message>
    <message>
        <source>A new engine: an empty workspace and a clean picture</source>
        <translation>Eine neue Maschine: leerer Arbeitsspeicher und sauberes Bild</translation>
    </message>
    <message>
        <source>Write your Logo program here, then press F5 to run it.</source>
        <translation>Schreiben Sie hier Ihr Logo-Programm und drücken Sie dann F5, um es zu starten.</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Find Pre&amp;vious</source>
        <translation>&amp;Rückwärts suchen</translation>
    </message>
    <message>
        <source>This read takes the keys typed into the turtle pane.</source>
        <translation>Dieses Lesen nimmt die Tasten, die im Schildkrötenbild getippt werden.</translation>
    </message>
    <message>
        <source>Language reference</source>
        <translation>Sprachreferenz</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>New &amp;Window</source>
        <translation>Neues &amp;Fenster</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>&amp;Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ausführen</translation>
    </message>
    <message>
        <source>E&amp;xamples</source>
        <translation>&amp;Beispiele</translation>
    </message>
    <message>
        <source>The &amp;Demo&apos;s Slides</source>
        <translation>Die Folien der &amp;Demo</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Go to the &amp;Editor</source>
        <translation>Zum &amp;Editor</translation>
    </message>
    <message>
        <source>Go to the &amp;Input Line</source>
        <translation>Zur &amp;Eingabezeile</translation>
    </message>
    <message>
        <source>Go to the &amp;Turtle Pane (while a program reads)</source>
        <translation>Zum &amp;Schildkrötenbild (während ein Programm liest)</translation>
    </message>
    <message>
        <source>&amp;Reference Panel</source>
        <translation>&amp;Referenzfeld</translation>
    </message>
    <message>
        <source>&amp;Clear the Transcript</source>
        <translation>&amp;Protokoll leeren</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;Quorvan Logo Workbench&lt;/b&gt;&lt;p&gt;Write, run and step through Logo programs.&lt;/p&gt;&lt;p&gt;F5 run, F6 pause and continue, F10 step, Esc stop, F1 reference.&lt;/p&gt;</source>
        <translation>&lt;b&gt;Quorvan Logo Workbench&lt;/b&gt;&lt;p&gt;Logo-Programme schreiben, starten und Schritt für Schritt durchgehen.&lt;/p&gt;&lt;p&gt;F5 starten, F6 anhalten und fortsetzen, F10 Schritt, Esc beenden, F1 Referenz.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Turtle Pane &amp;Scale</source>
        <translation>&amp;Maßstab des Schildkrötenbilds</translation>
    </message>
    <message>
        <source>&amp;Largest That Fits</source>
        <translation>&amp;Größter, der passt</translation>
    </message>
    <message>
        <source>&amp;1×</source>
        <translation>&amp;1×</translation>
    </message>
    <message>
        <source>&amp;2×</source>
        <translation>&amp;2×</translation>
    </message>
    <message>
        <source>&amp;3×</source>
        <translation>&amp;3×</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source> Delay per line: </source>
        <translation> Verzögerung pro Zeile: </translation>
    </message>
    <message>
        <source>Slow the run down: each line of the program waits this long before it runs</source>
        <translation>Den Lauf verlangsamen: jede Zeile des Programms wartet so lange, bevor sie läuft</translation>
    </message>
    <message>
        <source> none</source>
        <translation> keine</translation>
    </message>
    <message>
        <source> %1 ms</source>
        <translation> %1 ms</translation>
    </message>
    <message>
        <source>The program waits for input: type it in the input line and press Enter, or click the turtle pane and type there.</source>
        <translation>Das Programm wartet auf eine Eingabe: tippen Sie sie in die Eingabezeile und drücken Sie Enter, oder klicken Sie ins Schildkrötenbild und tippen Sie dort.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Angehalten.</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Untitled (%1)</source>
        <translation>Unbenannt (%1)</translation>
    </message>
    <message>
        <source>The untitled program</source>
        <translation>Das unbenannte Programm</translation>
    </message>
    <message>
        <source>%1 has changes that are not saved.</source>
        <translation>%1 hat Änderungen, die nicht gespeichert sind.</translation>
    </message>
    <message>
        <source>Save them first?</source>
        <translation>Zuerst speichern?</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Opened %1</source>
        <translation>%1 geöffnet</translation>
    </message>
    <message>
        <source>Stop the run before opening another program.</source>
        <translation>Beenden Sie den Lauf, bevor Sie ein anderes Programm öffnen.</translation>
    </message>
    <message>
        <source>Cannot save %1: %2</source>
        <translation>%1 kann nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 gespeichert</translation>
    </message>
    <message>
        <source>Save the program</source>
        <translation>Das Programm speichern</translation>
    </message>
    <message>
        <source>(none yet)</source>
        <translation>(noch keine)</translation>
    </message>
    <message>
        <source>the untitled program</source>
        <translation>das unbenannte Programm</translation>
    </message>
    <message>
        <source>Run: lines %1 to %2 of %3</source>
        <translation>Lauf: Zeilen %1 bis %2 von %3</translation>
    </message>
    <message>
        <source>Step: %1</source>
        <translation>Schritt: %1</translation>
    </message>
    <message>
        <source>Run: %1</source>
        <translation>Lauf: %1</translation>
    </message>
    <message>
        <source>Nothing was run: %1</source>
        <translation>Nichts wurde ausgeführt: %1</translation>
    </message>
    <message>
        <source>A new engine: the workspace is empty and the picture clean.</source>
        <translation>Eine neue Maschine: der Arbeitsspeicher ist leer und das Bild sauber.</translation>
    </message>
    <message>
        <source>Save the picture</source>
        <translation>Das Bild speichern</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>Cannot write the picture to %1.</source>
        <translation>Das Bild kann nicht nach %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>Saved the picture as %1</source>
        <translation>Bild als %1 gespeichert</translation>
    </message>
    <message>
        <source> at line %1</source>
        <translation> in Zeile %1</translation>
    </message>
    <message>
        <source>&amp;Continue</source>
        <translation>&amp;Weiter</translation>
    </message>
</context>
</TS>
