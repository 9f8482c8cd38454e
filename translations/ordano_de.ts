<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TForm1</name>
    <message>
        <source>load</source>
        <translation>laden</translation>
    </message>
    <message>
        <source>save</source>
        <translation>sichern</translation>
    </message>
    <message>
        <source>help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>print</source>
        <translation>drucken</translation>
    </message>
    <message>
        <source>reload</source>
        <translation>abrufen</translation>
    </message>
    <message>
        <source>undo</source>
        <translation>zurück</translation>
    </message>
    <message>
        <source>redo</source>
        <translation>wieder</translation>
    </message>
    <message>
        <source>show options</source>
        <translation>Optionen zeigen</translation>
    </message>
    <message>
        <source>recalc. options.</source>
        <translation>Opt. neu berechnen</translation>
    </message>
    <message>
        <source>hint</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>software V2.0</source>
        <translation>Software V2.0</translation>
    </message>
    <message>
        <source>size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>mode</source>
        <translation>Modus</translation>
    </message>
    <message>
        <source>backtracking</source>
        <translation>Rücksprung</translation>
    </message>
    <message>
        <source>new</source>
        <translation>neu</translation>
    </message>
    <message>
        <source>play</source>
        <translation>spielen</translation>
    </message>
    <message>
        <source>comp</source>
        <translation>Comp.</translation>
    </message>
    <message>
        <source>visit website</source>
        <translation>Website besuchen</translation>
    </message>
    <message>
        <source>a new puzzle of this size and grade (Ctrl+N); the grade: left click next, right click previous (Ctrl+G, Ctrl+Shift+G)</source>
        <translation>ein neues Rätsel dieser Größe und Stufe (Strg+N); die Stufe: Linksklick die nächste, Rechtsklick die vorige (Strg+G, Strg+Umschalt+G)</translation>
    </message>
    <message>
        <source>mistakes?</source>
        <translation>Fehler?</translation>
    </message>
    <message>
        <source>new puzzle</source>
        <translation>neues Spiel</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>leeren</translation>
    </message>
    <message>
        <source>GO</source>
        <translation>LOS</translation>
    </message>
    <message>
        <source>menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>computer solving</source>
        <translation>Lösen durch den Computer</translation>
    </message>
    <message>
        <source>options and hints</source>
        <translation>Optionen und Hinweise</translation>
    </message>
    <message>
        <source>undo and redo</source>
        <translation>Rückgängig und Wiederholen</translation>
    </message>
    <message>
        <source>mistakes</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>Tprintform</name>
    <message>
        <source>%1 x %1 puzzle does not fit on the page at this scale</source>
        <translation>ein %1 x %1-Rätsel passt bei diesem Maßstab nicht auf die Seite</translation>
    </message>
    <message>
        <source>printer</source>
        <translation>Drucker</translation>
    </message>
    <message>
        <source>page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>choose a printer</source>
        <translation>einen Drucker wählen</translation>
    </message>
    <message>
        <source>height</source>
        <translation>Höhe</translation>
    </message>
    <message>
        <source>width</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>page orientation</source>
        <translation>Seitenausrichtung</translation>
    </message>
    <message>
        <source>print</source>
        <translation>drucken</translation>
    </message>
    <message>
        <source>close</source>
        <translation>schließen</translation>
    </message>
    <message>
        <source>options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>scale</source>
        <translation>Maßstab</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>löschen</translation>
    </message>
    <message>
        <source>clear all</source>
        <translation>alle weg</translation>
    </message>
    <message>
        <source>new puzzles</source>
        <translation>neue Rätsel</translation>
    </message>
    <message>
        <source>fill</source>
        <translation>füllen</translation>
    </message>
    <message>
        <source>fill the free places with new puzzles of the board&apos;s size (Ctrl+N)</source>
        <translation>die freien Plätze mit neuen Rätseln in der Größe des Spielfelds füllen (Strg+N)</translation>
    </message>
    <message>
        <source>their grade: click for the next, right click for the one before (Ctrl+G, Ctrl+Shift+G)</source>
        <translation>ihre Stufe: Klick für die nächste, Rechtsklick für die vorige (Strg+G, Strg+Umschalt+G)</translation>
    </message>
    <message>
        <source>&lt;ESC&gt; to close</source>
        <translation>&lt;ESC&gt; schließt</translation>
    </message>
    <message>
        <source>move puzzle to empty place on page</source>
        <translation>Rätsel an einen freien Platz der Seite ziehen</translation>
    </message>
    <message>
        <source>page is full</source>
        <translation>die Seite ist voll</translation>
    </message>
    <message>
        <source>filling stopped</source>
        <translation>Füllen angehalten</translation>
    </message>
    <message>
        <source>making %1 x %1 puzzles of grade %2 (%3)...</source>
        <translation>erstelle %1 x %1-Rätsel der Stufe %2 (%3)...</translation>
    </message>
    <message>
        <source> %1 of %2, attempt %3</source>
        <translation> %1 von %2, Versuch %3</translation>
    </message>
    <message>
        <source>%1 new puzzle(s) on the page</source>
        <translation>%1 neue(s) Rätsel auf der Seite</translation>
    </message>
    <message>
        <source>printing</source>
        <translation>drucke</translation>
    </message>
    <message>
        <source>print failed</source>
        <translation>Drucken fehlgeschlagen</translation>
    </message>
    <message>
        <source>puzzle(s) send to printer</source>
        <translation>Rätsel an den Drucker gesendet</translation>
    </message>
    <message>
        <source>Ordano print page</source>
        <translation>Ordano-Druckseite</translation>
    </message>
    <message>
        <source>PDF file</source>
        <translation>PDF-Datei</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>%1 mm at %2 dpi</source>
        <translation>%1 mm bei %2 dpi</translation>
    </message>
    <message>
        <source>no room for every puzzle at scale %1: scale %2 kept</source>
        <translation>kein Platz für alle Rätsel bei Maßstab %1: Maßstab %2 bleibt</translation>
    </message>
    <message>
        <source>no free place on the page: the puzzle lies over others</source>
        <translation>kein freier Platz auf der Seite: das Rätsel liegt über anderen</translation>
    </message>
    <message>
        <source>not printed: puzzles overlap on the page</source>
        <translation>nicht gedruckt: Rätsel überdecken sich auf der Seite</translation>
    </message>
    <message>
        <source>portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>landscape</source>
        <translation>Querformat</translation>
    </message>
</context>
<context>
    <name>board</name>
    <message>
        <source>%1, %2, given</source>
        <translation>%1, %2, vorgegeben</translation>
    </message>
    <message>
        <source>%1, %2, placed</source>
        <translation>%1, %2, gesetzt</translation>
    </message>
    <message>
        <source>%1, %2, computer</source>
        <translation>%1, %2, Computer</translation>
    </message>
    <message>
        <source>, less than %1</source>
        <translation>, kleiner als %1</translation>
    </message>
    <message>
        <source>, greater than %1</source>
        <translation>, größer als %1</translation>
    </message>
    <message>
        <source>%1, empty</source>
        <translation>%1, leer</translation>
    </message>
    <message>
        <source>%1, no options</source>
        <translation>%1, keine Optionen</translation>
    </message>
    <message>
        <source>%1, options %2</source>
        <translation>%1, Optionen %2</translation>
    </message>
    <message>
        <source>board, %1 x %1</source>
        <translation>Spielfeld, %1 x %1</translation>
    </message>
</context>
<context>
    <name>extras</name>
    <message>
        <source>statistics of the puzzles solved (Ctrl+T)</source>
        <translation>Statistik der gelösten Rätsel (Strg+T)</translation>
    </message>
    <message>
        <source>statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>time on this puzzle</source>
        <translation>Zeit für dieses Rätsel</translation>
    </message>
    <message>
        <source>board</source>
        <translation>Spielfeld</translation>
    </message>
    <message>
        <source>copied: %1</source>
        <translation>kopiert: %1</translation>
    </message>
</context>
<context>
    <name>help</name>
    <message>
        <source>Ordano manual</source>
        <translation>Ordano-Handbuch</translation>
    </message>
</context>
<context>
    <name>keys</name>
    <message>
        <source>Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Rücktaste</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Entf</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Strg+N</translation>
    </message>
    <message>
        <source>Ctrl+G</source>
        <translation>Strg+G</translation>
    </message>
    <message>
        <source>Ctrl+Shift+G</source>
        <translation>Strg+Umschalt+G</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Strg+Z</translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation>Strg+Y</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z</source>
        <translation>Strg+Umschalt+Z</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Strg+S</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Strg+O</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Strg+C</translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation>Strg+V</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Strg+T</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Shift+Tab</source>
        <translation>Umschalt+Tab</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Strg+Q</translation>
    </message>
    <message>
        <source>Ctrl+1</source>
        <translation>Strg+1</translation>
    </message>
    <message>
        <source>Ctrl+2</source>
        <translation>Strg+2</translation>
    </message>
    <message>
        <source>Ctrl+3</source>
        <translation>Strg+3</translation>
    </message>
    <message>
        <source>Ctrl+4</source>
        <translation>Strg+4</translation>
    </message>
    <message>
        <source>Ctrl+5</source>
        <translation>Strg+5</translation>
    </message>
    <message>
        <source>Ctrl+6</source>
        <translation>Strg+6</translation>
    </message>
    <message>
        <source>Ctrl+7</source>
        <translation>Strg+7</translation>
    </message>
    <message>
        <source>Ctrl+8</source>
        <translation>Strg+8</translation>
    </message>
    <message>
        <source>Ctrl+9</source>
        <translation>Strg+9</translation>
    </message>
    <message>
        <source>Ctrl+=</source>
        <translation>Strg+=</translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation>Strg++</translation>
    </message>
    <message>
        <source>Ctrl+-</source>
        <translation>Strg+-</translation>
    </message>
    <message>
        <source>Ctrl+0</source>
        <translation>Strg+0</translation>
    </message>
    <message>
        <source>Ctrl+Shift+0</source>
        <translation>Strg+Umschalt+0</translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation>Strg+D</translation>
    </message>
</context>
<context>
    <name>messages</name>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
    <message>
        <source>welcome at the Ordano / solver</source>
        <translation>willkommen beim Ordano-Löser</translation>
    </message>
    <message>
        <source>enter new game</source>
        <translation>neues Spiel eingeben</translation>
    </message>
    <message>
        <source>find solution...</source>
        <translation>Lösung finden...</translation>
    </message>
    <message>
        <source>press GO to find solution</source>
        <translation>LOS drücken, um die Lösung zu finden</translation>
    </message>
    <message>
        <source>removed all player numbers</source>
        <translation>alle Zahlen des Spielers entfernt</translation>
    </message>
    <message>
        <source>game reset to last player move</source>
        <translation>Spiel auf den letzten Zug des Spielers zurückgesetzt</translation>
    </message>
    <message>
        <source>not solved: %1 and %2</source>
        <translation>nicht gelöst: %1 und %2</translation>
    </message>
    <message>
        <source>Congratulations ! Puzzle is solved. </source>
        <translation>Glückwunsch! Das Rätsel ist gelöst. </translation>
    </message>
    <message>
        <source> Puzzle is solved. (%1 hints)</source>
        <translation> Das Rätsel ist gelöst. (%1 Hinweise)</translation>
    </message>
    <message>
        <source>select SHOW options</source>
        <translation>Optionen ZEIGEN wählen</translation>
    </message>
    <message>
        <source>solving puzzle....</source>
        <translation>löse das Rätsel....</translation>
    </message>
    <message>
        <source>solved (%1)  (press CLEAR to end computer solving)</source>
        <translation>gelöst (%1)  (LÖSCHEN beendet das Lösen durch den Computer)</translation>
    </message>
    <message>
        <source>no solutíon  (press CLEAR to end computer solving)</source>
        <translation>keine Lösung  (LÖSCHEN beendet das Lösen durch den Computer)</translation>
    </message>
    <message>
        <source>%1: added nr.%2</source>
        <translation>%1: Zahl %2 gesetzt</translation>
    </message>
    <message>
        <source>%1: deleted option %2</source>
        <translation>%1: Option %2 gelöscht</translation>
    </message>
    <message>
        <source>%1: %2 is not an option</source>
        <translation>%1: %2 ist keine Option</translation>
    </message>
    <message>
        <source>options recalculated</source>
        <translation>Optionen neu berechnet</translation>
    </message>
    <message>
        <source>backup level = %1</source>
        <translation>Sicherungsstufe = %1</translation>
    </message>
    <message>
        <source>backup stack is full</source>
        <translation>der Sicherungsstapel ist voll</translation>
    </message>
    <message>
        <source>out of backups</source>
        <translation>keine Sicherungen mehr</translation>
    </message>
    <message>
        <source>last action: col=%1 row=%2 number=%3</source>
        <translation>letzte Aktion: Spalte=%1 Zeile=%2 Zahl=%3</translation>
    </message>
    <message>
        <source>loaded: %1</source>
        <translation>geladen: %1</translation>
    </message>
    <message>
        <source>saved: %1</source>
        <translation>gespeichert: %1</translation>
    </message>
    <message>
        <source>write error</source>
        <translation>Schreibfehler</translation>
    </message>
    <message>
        <source>file not saved</source>
        <translation>Datei nicht gespeichert</translation>
    </message>
    <message>
        <source>read error</source>
        <translation>Lesefehler</translation>
    </message>
    <message>
        <source>file not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>wrong file ID</source>
        <translation>falsche Datei-ID</translation>
    </message>
    <message>
        <source>invalid puzzle file</source>
        <translation>ungültige Rätseldatei</translation>
    </message>
    <message>
        <source>select NEW or PLAY mode</source>
        <translation>Modus NEU oder SPIELEN wählen</translation>
    </message>
    <message>
        <source>select PLAY mode</source>
        <translation>Modus SPIELEN wählen</translation>
    </message>
    <message>
        <source>select NEW mode</source>
        <translation>Modus NEU wählen</translation>
    </message>
    <message>
        <source>one file at a time: %1</source>
        <translation>eine Datei auf einmal: %1</translation>
    </message>
    <message>
        <source>nothing can show the manual: %1</source>
        <translation>nichts kann das Handbuch zeigen: %1</translation>
    </message>
    <message>
        <source>nothing can show %1</source>
        <translation>nichts kann %1 zeigen</translation>
    </message>
    <message>
        <source>the puzzle has no solution: nothing to compare with</source>
        <translation>das Rätsel hat keine Lösung: nichts zum Vergleichen</translation>
    </message>
    <message>
        <source>the puzzle has more than one solution: nothing to compare with</source>
        <translation>das Rätsel hat mehr als eine Lösung: nichts zum Vergleichen</translation>
    </message>
    <message>
        <source>no mistake so far</source>
        <translation>bisher kein Fehler</translation>
    </message>
    <message>
        <source>1 mistake: %1</source>
        <translation>1 Fehler: %1</translation>
    </message>
    <message>
        <source>%1 mistakes: %2</source>
        <translation>%1 Fehler: %2</translation>
    </message>
    <message>
        <source>%1: %2 is wrong</source>
        <translation>%1: %2 ist falsch</translation>
    </message>
    <message>
        <source>%1: option %2 was deleted</source>
        <translation>%1: Option %2 wurde gelöscht</translation>
    </message>
    <message>
        <source>nothing to undo</source>
        <translation>nichts rückgängig zu machen</translation>
    </message>
    <message>
        <source>nothing to redo</source>
        <translation>nichts wiederherzustellen</translation>
    </message>
    <message>
        <source>no new puzzle: stopped</source>
        <translation>kein neues Rätsel: angehalten</translation>
    </message>
    <message>
        <source>no new puzzle: %1</source>
        <translation>kein neues Rätsel: %1</translation>
    </message>
    <message>
        <source>no %1 x %1 puzzle of grade %2 (%3)</source>
        <translation>kein %1 x %1-Rätsel der Stufe %2 (%3)</translation>
    </message>
    <message>
        <source>making a %1 x %1 puzzle of grade %2 (%3)... attempt %4</source>
        <translation>erstelle ein %1 x %1-Rätsel der Stufe %2 (%3)... Versuch %4</translation>
    </message>
    <message>
        <source>making a %1 x %1 puzzle of grade %2 (%3)...</source>
        <translation>erstelle ein %1 x %1-Rätsel der Stufe %2 (%3)...</translation>
    </message>
    <message>
        <source>new puzzle</source>
        <translation>neues Rätsel</translation>
    </message>
    <message>
        <source>Ordano: new %1 x %1 %2</source>
        <translation>Ordano: neues %1 x %1 %2</translation>
    </message>
    <message>
        <source>options missing in cell %1</source>
        <translation>Optionen fehlen in Feld %1</translation>
    </message>
    <message>
        <source>missing option (%1) in row %2</source>
        <translation>fehlende Option (%1) in Zeile %2</translation>
    </message>
    <message>
        <source>missing option (%1) in column %2</source>
        <translation>fehlende Option (%1) in Spalte %2</translation>
    </message>
    <message>
        <source>one solution, grade %1 (%2)</source>
        <translation>eine Lösung, Stufe %1 (%2)</translation>
    </message>
    <message>
        <source>one solution, beyond the hints</source>
        <translation>eine Lösung, jenseits der Hinweise</translation>
    </message>
    <message>
        <source>no solution</source>
        <translation>keine Lösung</translation>
    </message>
    <message>
        <source>no solution: %1</source>
        <translation>keine Lösung: %1</translation>
    </message>
    <message>
        <source>more than one solution: %1 differ</source>
        <translation>mehr als eine Lösung: %1 unterscheiden sich</translation>
    </message>
    <message>
        <source>%1 and %2 break the rules</source>
        <translation>%1 und %2 verletzen die Regeln</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 und %2 weitere</translation>
    </message>
    <message>
        <source>%1.....press HINT or ENTER to eliminate red options</source>
        <translation>%1.....HINWEIS oder ENTER entfernt die roten Optionen</translation>
    </message>
    <message>
        <source>%1 (&lt; , &gt;) row compare</source>
        <translation>%1 (&lt; , &gt;) Zeilenvergleich</translation>
    </message>
    <message>
        <source>%1 (&lt; , &gt;) column compare</source>
        <translation>%1 (&lt; , &gt;) Spaltenvergleich</translation>
    </message>
    <message>
        <source>%1 (&lt;&gt; , &gt;&lt;) row compare</source>
        <translation>%1 (&lt;&gt; , &gt;&lt;) Zeilenvergleich</translation>
    </message>
    <message>
        <source>%1 (&lt;&gt; , &gt;&lt;) column compare</source>
        <translation>%1 (&lt;&gt; , &gt;&lt;) Spaltenvergleich</translation>
    </message>
    <message>
        <source>%1 single option cell (%2)</source>
        <translation>%1 Feld mit einer Option (%2)</translation>
    </message>
    <message>
        <source>%1 single cell for option (%2)</source>
        <translation>%1 einziges Feld für Option (%2)</translation>
    </message>
    <message>
        <source>full option cells</source>
        <translation>volle Optionsfelder</translation>
    </message>
    <message>
        <source>options deleted</source>
        <translation>Optionen gelöscht</translation>
    </message>
    <message>
        <source>hints processed</source>
        <translation>Hinweise verarbeitet</translation>
    </message>
    <message>
        <source>no hints</source>
        <translation>keine Hinweise</translation>
    </message>
    <message>
        <source>%1 line marks: %2 of %3 are smaller, so %1 is above %4</source>
        <translation>%1 Zeichen der Linie: %2 von %3 sind kleiner, also ist %1 über %4</translation>
    </message>
    <message>
        <source>%1 line marks: %2 of %3 are greater, so %1 is below %4</source>
        <translation>%1 Zeichen der Linie: %2 von %3 sind größer, also ist %1 unter %4</translation>
    </message>
    <message>
        <source>%1: %2 only in %3, all greater than %4, so %4 is below %2 (number marks)</source>
        <translation>%1: %2 nur in %3, alle größer als %4, also ist %4 unter %2 (Zahlzeichen)</translation>
    </message>
    <message>
        <source>%1: %2 only in %3, all smaller than %4, so %4 is above %2 (number marks)</source>
        <translation>%1: %2 nur in %3, alle kleiner als %4, also ist %4 über %2 (Zahlzeichen)</translation>
    </message>
    <message>
        <source>positional set: %1 in rows %2 only in columns %3</source>
        <translation>Positionsmenge: %1 in den Zeilen %2 nur in den Spalten %3</translation>
    </message>
    <message>
        <source>positional set: %1 in columns %2 only in rows %3</source>
        <translation>Positionsmenge: %1 in den Spalten %2 nur in den Zeilen %3</translation>
    </message>
    <message>
        <source>suppose %1 = %2 and try each option again inside: then %3; %2 leaves %1</source>
        <translation>angenommen %1 = %2 und darin jede Option erneut versucht: dann gilt: %3; %2 scheidet für %1 aus</translation>
    </message>
    <message>
        <source>suppose %1 = %2: then %3; %2 leaves %1</source>
        <translation>angenommen %1 = %2: dann gilt: %3; %2 scheidet für %1 aus</translation>
    </message>
    <message>
        <source>%1 has no option left</source>
        <translation>%1 hat keine Option mehr</translation>
    </message>
    <message>
        <source>%1 has no place for %2</source>
        <translation>%1 hat keinen Platz für %2</translation>
    </message>
    <message>
        <source>row %1</source>
        <translation>Zeile %1</translation>
    </message>
    <message>
        <source>column %1</source>
        <translation>Spalte %1</translation>
    </message>
    <message>
        <source>basic</source>
        <translation>einfach</translation>
    </message>
    <message>
        <source>marks</source>
        <translation>Zeichen</translation>
    </message>
    <message>
        <source>sets</source>
        <translation>Mengen</translation>
    </message>
    <message>
        <source>chains</source>
        <translation>Ketten</translation>
    </message>
    <message>
        <source>trial</source>
        <translation>Versuch</translation>
    </message>
    <message>
        <source>deep trial</source>
        <translation>tiefer Versuch</translation>
    </message>
    <message>
        <source>the new puzzle</source>
        <translation>dem neuen Rätsel</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Ordano</source>
        <translation>Ordano</translation>
    </message>
    <message>
        <source>Ordano: </source>
        <translation>Ordano: </translation>
    </message>
    <message>
        <source>Ordano: %1</source>
        <translation>Ordano: %1</translation>
    </message>
    <message>
        <source>file too large: %1</source>
        <translation>Datei zu groß: %1</translation>
    </message>
    <message>
        <source>paste: %1</source>
        <translation>einfügen: %1</translation>
    </message>
    <message>
        <source>paste: the clipboard holds no puzzle</source>
        <translation>einfügen: die Zwischenablage enthält kein Rätsel</translation>
    </message>
    <message>
        <source>pasted</source>
        <translation>eingefügt</translation>
    </message>
    <message>
        <source>pasted puzzle</source>
        <translation>eingefügtes Rätsel</translation>
    </message>
    <message>
        <source>pasted picture</source>
        <translation>eingefügtes Bild</translation>
    </message>
    <message>
        <source>read: %1</source>
        <translation>gelesen: %1</translation>
    </message>
    <message>
        <source>check %1</source>
        <translation>bitte prüfen: %1</translation>
    </message>
    <message>
        <source>not a picture</source>
        <translation>kein Bild</translation>
    </message>
    <message>
        <source>not a picture: cut short</source>
        <translation>kein Bild: abgeschnitten</translation>
    </message>
    <message>
        <source>no puzzle found in the picture</source>
        <translation>kein Rätsel im Bild gefunden</translation>
    </message>
    <message>
        <source>picture too large: %1 x %2 pixels</source>
        <translation>Bild zu groß: %1 x %2 Pixel</translation>
    </message>
    <message>
        <source>the sign between %1 and %2</source>
        <translation>das Zeichen zwischen %1 und %2</translation>
    </message>
    <message>
        <source>which way up the board is</source>
        <translation>wie herum das Brett steht</translation>
    </message>
    <message>
        <source>%1 read as %2, the one reading with one solution</source>
        <translation>%1 als %2 gelesen, die einzige Lesart mit genau einer Lösung</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>no sign</source>
        <translation>kein Zeichen</translation>
    </message>
    <message>
        <source>read as %1, the one reading with one solution</source>
        <translation>als %1 gelesen, die einzige Lesart mit genau einer Lösung</translation>
    </message>
    <message>
        <source>zoom %1%</source>
        <translation>Zoom %1 %</translation>
    </message>
    <message>
        <source>colours: %1</source>
        <translation>Farben: %1</translation>
    </message>
    <message>
        <source>colours: %1 (%2)</source>
        <translation>Farben: %1 (%2)</translation>
    </message>
    <message>
        <source>light</source>
        <translation>hell</translation>
    </message>
    <message>
        <source>dark</source>
        <translation>dunkel</translation>
    </message>
    <message>
        <source>as the desktop</source>
        <translation>wie der Desktop</translation>
    </message>
    <message>
        <source>size %1 is not %2 to %3</source>
        <translation>Größe %1 liegt nicht zwischen %2 und %3</translation>
    </message>
    <message>
        <source>grade %1 is not 1 to %2</source>
        <translation>Stufe %1 liegt nicht zwischen 1 und %2</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>angehalten</translation>
    </message>
    <message>
        <source>%1 is %2</source>
        <translation>%1 ist %2</translation>
    </message>
    <message>
        <source>chain: if %1 and %2 loses its last option; so %3 is not %4</source>
        <translation>Kette: angenommen %1, dann verliert %2 seine letzte Option; also ist %3 nicht %4</translation>
    </message>
    <message>
        <source>chain ends: if %1 is not %2 it is %3; so %1 or %4 is %2, and %5, in line with both, is not %2</source>
        <translation>Kettenenden: wenn %1 nicht %2 ist, ist es %3; also ist %1 oder %4 gleich %2, und %5, mit beiden in einer Linie, ist nicht %2</translation>
    </message>
    <message>
        <source>chain ends: if %1 is not %2 it is %3; so %1 or %4 is %2, and %5, in line with both, are not %2</source>
        <translation>Kettenenden: wenn %1 nicht %2 ist, ist es %3; also ist %1 oder %4 gleich %2, und %5, mit beiden in einer Linie, sind nicht %2</translation>
    </message>
    <message>
        <source>last resort: no rule gets further here, so the puzzle&apos;s one solution is looked up: %1 is %2</source>
        <translation>letzter Ausweg: keine Regel kommt hier weiter, also wird die eine Lösung des Rätsels nachgeschlagen: %1 ist %2</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>row compare</source>
        <translation>Zeilenvergleich</translation>
    </message>
    <message>
        <source>column compare</source>
        <translation>Spaltenvergleich</translation>
    </message>
    <message>
        <source>two-sided row compare</source>
        <translation>beidseitiger Zeilenvergleich</translation>
    </message>
    <message>
        <source>two-sided column compare</source>
        <translation>beidseitiger Spaltenvergleich</translation>
    </message>
    <message>
        <source>row full option cells</source>
        <translation>volle Optionsfelder der Zeile</translation>
    </message>
    <message>
        <source>column full option cells</source>
        <translation>volle Optionsfelder der Spalte</translation>
    </message>
    <message>
        <source>line marks</source>
        <translation>Zeichen der Linie</translation>
    </message>
    <message>
        <source>number marks</source>
        <translation>Zahlzeichen</translation>
    </message>
    <message>
        <source>positional set</source>
        <translation>Positionsmenge</translation>
    </message>
    <message>
        <source>chain</source>
        <translation>Kette</translation>
    </message>
    <message>
        <source>chain ends</source>
        <translation>Kettenenden</translation>
    </message>
    <message>
        <source>last resort</source>
        <translation>letzter Ausweg</translation>
    </message>
    <message>
        <source>no grid picture: the text is empty</source>
        <translation>kein Gitterbild: der Text ist leer</translation>
    </message>
    <message>
        <source>a grid picture has 2N-1 lines for N from 4 to 9, found %1</source>
        <translation>ein Gitterbild hat 2N-1 Zeilen für N von 4 bis 9, gefunden: %1</translation>
    </message>
    <message>
        <source>a %1 x %1 grid picture has %2 lines, found %3</source>
        <translation>ein %1 x %1-Gitterbild hat %2 Zeilen, gefunden: %3</translation>
    </message>
    <message>
        <source>line %1, column %2: %3</source>
        <translation>Textzeile %1, Zeichen %2: %3</translation>
    </message>
    <message>
        <source>cell %1 missing</source>
        <translation>Feld %1 fehlt</translation>
    </message>
    <message>
        <source>%1 is too large for a %2 x %2 grid</source>
        <translation>%1 ist zu groß für ein %2 x %2-Gitter</translation>
    </message>
    <message>
        <source>%1 twice in row %2 (%3 and %4)</source>
        <translation>%1 zweimal in Zeile %2 (%3 und %4)</translation>
    </message>
    <message>
        <source>%1 twice in column %2 (%3 and %4)</source>
        <translation>%1 zweimal in Spalte %2 (%3 und %4)</translation>
    </message>
    <message>
        <source>bad character %1 (a cell is &apos;1&apos; to &apos;%2&apos; or &apos;.&apos;)</source>
        <translation>ungültiges Zeichen %1 (ein Feld ist &apos;1&apos; bis &apos;%2&apos; oder &apos;.&apos;)</translation>
    </message>
    <message>
        <source>bad character %1 (between cells: &apos; &apos;, &apos;&lt;&apos; or &apos;&gt;&apos;)</source>
        <translation>ungültiges Zeichen %1 (zwischen Feldern: &apos; &apos;, &apos;&lt;&apos; oder &apos;&gt;&apos;)</translation>
    </message>
    <message>
        <source>mark %1 after the last column</source>
        <translation>Zeichen %1 nach der letzten Spalte</translation>
    </message>
    <message>
        <source>%1 after the last cell</source>
        <translation>%1 nach dem letzten Feld</translation>
    </message>
    <message>
        <source>%1 after the last column</source>
        <translation>%1 nach der letzten Spalte</translation>
    </message>
    <message>
        <source>bad character %1 (blank between marks)</source>
        <translation>ungültiges Zeichen %1 (zwischen Zeichen gehört ein Leerzeichen)</translation>
    </message>
    <message>
        <source>bad character %1 (a mark is &apos;^&apos; or &apos;v&apos;)</source>
        <translation>ungültiges Zeichen %1 (ein Zeichen ist &apos;^&apos; oder &apos;v&apos;)</translation>
    </message>
    <message>
        <source>tab</source>
        <translation>Tabulator</translation>
    </message>
    <message>
        <source>byte 0x%1</source>
        <translation>Byte 0x%1</translation>
    </message>
    <message>
        <source>cell %1 (%2): %3</source>
        <translation>Feld %1 (%2): %3</translation>
    </message>
    <message>
        <source>number missing</source>
        <translation>Zahl fehlt</translation>
    </message>
    <message>
        <source>number expected, found %1</source>
        <translation>Zahl erwartet, gefunden: %1</translation>
    </message>
    <message>
        <source>bad character %1 (marks are U, R, D and L)</source>
        <translation>ungültiges Zeichen %1 (Zeichen sind U, R, D und L)</translation>
    </message>
    <message>
        <source>%1 points off the grid</source>
        <translation>%1 zeigt aus dem Gitter hinaus</translation>
    </message>
    <message>
        <source>%1 contradicts %2 of %3</source>
        <translation>%1 widerspricht %2 von %3</translation>
    </message>
    <message>
        <source>game id: size expected at the start, as in 5:</source>
        <translation>Spiel-ID: am Anfang wird die Größe erwartet, wie in 5:</translation>
    </message>
    <message>
        <source>game id: &apos;%1&apos; is not a size with parameters (as in 5de:)</source>
        <translation>Spiel-ID: &apos;%1&apos; ist keine Größe mit Parametern (wie in 5de:)</translation>
    </message>
    <message>
        <source>game id: &apos;%1&apos; is the adjacent variant, another puzzle (its marks are not &lt; or &gt;)</source>
        <translation>Spiel-ID: &apos;%1&apos; ist die Nachbar-Variante, ein anderes Rätsel (ihre Zeichen sind nicht &lt; oder &gt;)</translation>
    </message>
    <message>
        <source>game id: &apos;%1#&apos; starts a random seed, not a puzzle; give the game id (&apos;%1:&apos; and the cells)</source>
        <translation>Spiel-ID: &apos;%1#&apos; beginnt einen Zufallsstartwert, kein Rätsel; bitte die Spiel-ID angeben (&apos;%1:&apos; und die Felder)</translation>
    </message>
    <message>
        <source>game id: &apos;:&apos; expected after the size</source>
        <translation>Spiel-ID: nach der Größe wird &apos;:&apos; erwartet</translation>
    </message>
    <message>
        <source>game id: size %1 is not 4 to 9</source>
        <translation>Spiel-ID: Größe %1 liegt nicht zwischen 4 und 9</translation>
    </message>
    <message>
        <source>a %1 x %1 game id has %2 cells, found %3</source>
        <translation>eine %1 x %1-Spiel-ID hat %2 Felder, gefunden: %3</translation>
    </message>
    <message>
        <source>undone: %1</source>
        <translation>rückgängig gemacht: %1</translation>
    </message>
    <message>
        <source>redone: %1</source>
        <translation>wiederhergestellt: %1</translation>
    </message>
    <message>
        <source>hint: %1</source>
        <translation>Tipp: %1</translation>
    </message>
    <message>
        <source>hint shown: %1</source>
        <translation>Tipp gezeigt: %1</translation>
    </message>
    <message>
        <source>%1: removed nr.%2</source>
        <translation>%1: Zahl %2 entfernt</translation>
    </message>
    <message>
        <source>%1: nr.%2 to nr.%3</source>
        <translation>%1: Zahl %2 zu Zahl %3</translation>
    </message>
    <message>
        <source>%1: deleted options %2</source>
        <translation>%1: Optionen %2 gelöscht</translation>
    </message>
    <message>
        <source>%1: option %2 back</source>
        <translation>%1: Option %2 wieder da</translation>
    </message>
    <message>
        <source>%1: options %2 back</source>
        <translation>%1: Optionen %2 wieder da</translation>
    </message>
    <message>
        <source>%1: mark</source>
        <translation>%1: Zeichen</translation>
    </message>
    <message>
        <source>options shown</source>
        <translation>Optionen gezeigt</translation>
    </message>
    <message>
        <source>options hidden</source>
        <translation>Optionen verborgen</translation>
    </message>
    <message>
        <source>the board</source>
        <translation>das Spielfeld</translation>
    </message>
    <message>
        <source>1 cell</source>
        <translation>1 Feld</translation>
    </message>
    <message>
        <source>%1 cells</source>
        <translation>%1 Felder</translation>
    </message>
    <message>
        <source>not a puzzle</source>
        <translation>kein Rätsel</translation>
    </message>
    <message>
        <source>empty file</source>
        <translation>leere Datei</translation>
    </message>
    <message>
        <source>short record (%1 bytes)</source>
        <translation>Datensatz zu kurz (%1 Bytes)</translation>
    </message>
    <message>
        <source>a folder, not a puzzle file</source>
        <translation>ein Ordner, keine Rätseldatei</translation>
    </message>
    <message>
        <source>a folder, not a picture</source>
        <translation>ein Ordner, kein Bild</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>keine Berechtigung</translation>
    </message>
    <message>
        <source>reading %1...</source>
        <translation>lese %1 ...</translation>
    </message>
    <message>
        <source>nothing read: stopped</source>
        <translation>nichts gelesen: abgebrochen</translation>
    </message>
    <message>
        <source>making the puzzle of the day %1 (%2 x %2, %3)...</source>
        <translation>Rätsel des Tages %1 wird erstellt (%2 x %2, %3)...</translation>
    </message>
    <message>
        <source>puzzle of the day %1</source>
        <translation>Rätsel des Tages %1</translation>
    </message>
    <message>
        <source>Ordano: puzzle of the day %1</source>
        <translation>Ordano: Rätsel des Tages %1</translation>
    </message>
    <message>
        <source>two puzzles in the picture, read the larger</source>
        <translation>zwei Rätsel im Bild, das größere gelesen</translation>
    </message>
    <message>
        <source>%1 handwritten digits left out</source>
        <translation>%1 handschriftliche Ziffern weggelassen</translation>
    </message>
    <message>
        <source>1 handwritten digit left out</source>
        <translation>1 handschriftliche Ziffer weggelassen</translation>
    </message>
    <message>
        <source>pencil marks left out</source>
        <translation>Bleistiftnotizen weggelassen</translation>
    </message>
</context>
<context>
    <name>picture</name>
    <message>
        <source>the picture, the board outlined</source>
        <translation>das Bild, das Spielfeld umrandet</translation>
    </message>
    <message>
        <source>picture read</source>
        <translation>gelesenes Bild</translation>
    </message>
    <message>
        <source>picture read: %1</source>
        <translation>gelesenes Bild: %1</translation>
    </message>
    <message>
        <source>every place read clearly</source>
        <translation>jede Stelle klar gelesen</translation>
    </message>
    <message>
        <source>framed in red, to check: %1</source>
        <translation>rot umrahmt, bitte prüfen: %1</translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>futoshiki puzzle (*.futo)</source>
        <translation>Futoshiki-Rätsel (*.futo)</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Änderungen an %1 speichern?</translation>
    </message>
    <message>
        <source>puzzles and pictures (%1)</source>
        <translation>Rätsel und Bilder (%1)</translation>
    </message>
    <message>
        <source>all files (*)</source>
        <translation>alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>statistics</name>
    <message>
        <source>no puzzle solved yet</source>
        <translation>noch kein Rätsel gelöst</translation>
    </message>
    <message>
        <source>the last %1 time(s), longest %2</source>
        <translation>die letzten %1 Zeit(en), längste %2</translation>
    </message>
    <message>
        <source>Ordano statistics</source>
        <translation>Ordano-Statistik</translation>
    </message>
    <message>
        <source>size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>grade</source>
        <translation>Stufe</translation>
    </message>
    <message>
        <source>solved</source>
        <translation>gelöst</translation>
    </message>
    <message>
        <source>best time</source>
        <translation>beste Zeit</translation>
    </message>
    <message>
        <source>median time</source>
        <translation>mittlere Zeit</translation>
    </message>
    <message>
        <source>beyond the hints</source>
        <translation>jenseits der Hinweise</translation>
    </message>
    <message>
        <source>%1 puzzle(s) solved in mode play</source>
        <translation>%1 Rätsel im Modus Spielen gelöst</translation>
    </message>
    <message>
        <source>; the puzzle of the day %1 day(s) in a row</source>
        <translation>; Rätsel des Tages an %1 Tag(en) in Folge</translation>
    </message>
</context>
</TS>
