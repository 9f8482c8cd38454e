<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>TForm1</name>
    <message>
        <source>load</source>
        <translation>ouvrir</translation>
    </message>
    <message>
        <source>save</source>
        <translation>sauver</translation>
    </message>
    <message>
        <source>help</source>
        <translation>aide</translation>
    </message>
    <message>
        <source>print</source>
        <translation>imprimer</translation>
    </message>
    <message>
        <source>reload</source>
        <translation>rappel</translation>
    </message>
    <message>
        <source>undo</source>
        <translation>annuler</translation>
    </message>
    <message>
        <source>redo</source>
        <translation>refaire</translation>
    </message>
    <message>
        <source>show options</source>
        <translation>afficher options</translation>
    </message>
    <message>
        <source>recalc. options.</source>
        <translation>recalc. options.</translation>
    </message>
    <message>
        <source>hint</source>
        <translation>indice</translation>
    </message>
    <message>
        <source>software V2.0</source>
        <translation>logiciel V2.0</translation>
    </message>
    <message>
        <source>size</source>
        <translation>taille</translation>
    </message>
    <message>
        <source>mode</source>
        <translation>mode</translation>
    </message>
    <message>
        <source>backtracking</source>
        <translation>retour arrière</translation>
    </message>
    <message>
        <source>new</source>
        <translation>nouv.</translation>
    </message>
    <message>
        <source>play</source>
        <translation>jouer</translation>
    </message>
    <message>
        <source>comp</source>
        <translation>ordi</translation>
    </message>
    <message>
        <source>visit website</source>
        <translation>visiter le site web</translation>
    </message>
    <message>
        <source>a new puzzle of this size and grade (Ctrl+N); the grade: left click next, right click previous (Ctrl+G, Ctrl+Shift+G)</source>
        <translation>une nouvelle grille de cette taille et de ce niveau (Ctrl+N) ; le niveau : clic gauche le suivant, clic droit le précédent (Ctrl+G, Ctrl+Maj+G)</translation>
    </message>
    <message>
        <source>mistakes?</source>
        <translation>erreurs ?</translation>
    </message>
    <message>
        <source>new puzzle</source>
        <translation>nouvelle</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>vider</translation>
    </message>
    <message>
        <source>GO</source>
        <translation>GO</translation>
    </message>
    <message>
        <source>menu</source>
        <translation>menu principal</translation>
    </message>
    <message>
        <source>computer solving</source>
        <translation>résolution par l’ordinateur</translation>
    </message>
    <message>
        <source>options and hints</source>
        <translation>options et indices</translation>
    </message>
    <message>
        <source>undo and redo</source>
        <translation>annuler et rétablir</translation>
    </message>
    <message>
        <source>mistakes</source>
        <translation>erreurs</translation>
    </message>
</context>
<context>
    <name>Tprintform</name>
    <message>
        <source>%1 x %1 puzzle does not fit on the page at this scale</source>
        <translation>une grille %1 x %1 ne tient pas sur la page à cette échelle</translation>
    </message>
    <message>
        <source>printer</source>
        <translation>imprimante</translation>
    </message>
    <message>
        <source>page</source>
        <translation>page</translation>
    </message>
    <message>
        <source>choose a printer</source>
        <translation>choisir une imprimante</translation>
    </message>
    <message>
        <source>height</source>
        <translation>hauteur</translation>
    </message>
    <message>
        <source>width</source>
        <translation>largeur</translation>
    </message>
    <message>
        <source>page orientation</source>
        <translation>orientation de la page</translation>
    </message>
    <message>
        <source>print</source>
        <translation>imprimer</translation>
    </message>
    <message>
        <source>close</source>
        <translation>fermer</translation>
    </message>
    <message>
        <source>options</source>
        <translation>options</translation>
    </message>
    <message>
        <source>scale</source>
        <translation>échelle</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>supprimer</translation>
    </message>
    <message>
        <source>clear all</source>
        <translation>tout effacer</translation>
    </message>
    <message>
        <source>new puzzles</source>
        <translation>nouvelles grilles</translation>
    </message>
    <message>
        <source>fill</source>
        <translation>remplir</translation>
    </message>
    <message>
        <source>fill the free places with new puzzles of the board&apos;s size (Ctrl+N)</source>
        <translation>remplir les places libres de nouvelles grilles de la taille du plateau (Ctrl+N)</translation>
    </message>
    <message>
        <source>their grade: click for the next, right click for the one before (Ctrl+G, Ctrl+Shift+G)</source>
        <translation>leur niveau : clic pour le suivant, clic droit pour le précédent (Ctrl+G, Ctrl+Maj+G)</translation>
    </message>
    <message>
        <source>&lt;ESC&gt; to close</source>
        <translation>&lt;Échap&gt; pour fermer</translation>
    </message>
    <message>
        <source>move puzzle to empty place on page</source>
        <translation>déplacez la grille vers une place libre de la page</translation>
    </message>
    <message>
        <source>page is full</source>
        <translation>la page est pleine</translation>
    </message>
    <message>
        <source>filling stopped</source>
        <translation>remplissage arrêté</translation>
    </message>
    <message>
        <source>making %1 x %1 puzzles of grade %2 (%3)...</source>
        <translation>création de grilles %1 x %1 de niveau %2 (%3)...</translation>
    </message>
    <message>
        <source> %1 of %2, attempt %3</source>
        <translation> %1 sur %2, essai %3</translation>
    </message>
    <message>
        <source>%1 new puzzle(s) on the page</source>
        <translation>%1 nouvelle(s) grille(s) sur la page</translation>
    </message>
    <message>
        <source>printing</source>
        <translation>impression</translation>
    </message>
    <message>
        <source>print failed</source>
        <translation>échec de l&apos;impression</translation>
    </message>
    <message>
        <source>puzzle(s) send to printer</source>
        <translation>grille(s) envoyée(s) à l&apos;imprimante</translation>
    </message>
    <message>
        <source>Ordano print page</source>
        <translation>Ordano : page d&apos;impression</translation>
    </message>
    <message>
        <source>PDF file</source>
        <translation>fichier PDF</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>%1 mm at %2 dpi</source>
        <translation>%1 mm à %2 ppp</translation>
    </message>
    <message>
        <source>no room for every puzzle at scale %1: scale %2 kept</source>
        <translation>pas de place pour toutes les grilles à l&apos;échelle %1 : échelle %2 conservée</translation>
    </message>
    <message>
        <source>no free place on the page: the puzzle lies over others</source>
        <translation>pas de place libre sur la page : la grille recouvre les autres</translation>
    </message>
    <message>
        <source>not printed: puzzles overlap on the page</source>
        <translation>pas imprimé : des grilles se recouvrent sur la page</translation>
    </message>
    <message>
        <source>portrait</source>
        <translation>format portrait</translation>
    </message>
    <message>
        <source>landscape</source>
        <translation>format paysage</translation>
    </message>
</context>
<context>
    <name>board</name>
    <message>
        <source>%1, %2, given</source>
        <translation>%1, %2, donné</translation>
    </message>
    <message>
        <source>%1, %2, placed</source>
        <translation>%1, %2, placé</translation>
    </message>
    <message>
        <source>%1, %2, computer</source>
        <translation>%1, %2, ordinateur</translation>
    </message>
    <message>
        <source>, less than %1</source>
        <translation>, plus petit que %1</translation>
    </message>
    <message>
        <source>, greater than %1</source>
        <translation>, plus grand que %1</translation>
    </message>
    <message>
        <source>%1, empty</source>
        <translation>%1, vide</translation>
    </message>
    <message>
        <source>%1, no options</source>
        <translation>%1, aucune option</translation>
    </message>
    <message>
        <source>%1, options %2</source>
        <translation>%1, options %2</translation>
    </message>
    <message>
        <source>board, %1 x %1</source>
        <translation>grille, %1 x %1</translation>
    </message>
</context>
<context>
    <name>extras</name>
    <message>
        <source>statistics of the puzzles solved (Ctrl+T)</source>
        <translation>statistiques des grilles résolues (Ctrl+T)</translation>
    </message>
    <message>
        <source>statistics</source>
        <translation>statistiques</translation>
    </message>
    <message>
        <source>time on this puzzle</source>
        <translation>temps passé sur cette grille</translation>
    </message>
    <message>
        <source>board</source>
        <translation>grille</translation>
    </message>
    <message>
        <source>copied: %1</source>
        <translation>copié : %1</translation>
    </message>
</context>
<context>
    <name>help</name>
    <message>
        <source>Ordano manual</source>
        <translation>Manuel d&apos;Ordano</translation>
    </message>
</context>
<context>
    <name>keys</name>
    <message>
        <source>Space</source>
        <translation>Espace</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>Retour arrière</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Suppr</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Échap</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>Ctrl+G</source>
        <translation>Ctrl+G</translation>
    </message>
    <message>
        <source>Ctrl+Shift+G</source>
        <translation>Ctrl+Maj+G</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>Ctrl+Y</source>
        <translation>Ctrl+Y</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z</source>
        <translation>Ctrl+Maj+Z</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Ctrl+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>Ctrl+V</source>
        <translation>Ctrl+V</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Shift+Tab</source>
        <translation>Maj+Tab</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Ctrl+1</source>
        <translation>Ctrl+1</translation>
    </message>
    <message>
        <source>Ctrl+2</source>
        <translation>Ctrl+2</translation>
    </message>
    <message>
        <source>Ctrl+3</source>
        <translation>Ctrl+3</translation>
    </message>
    <message>
        <source>Ctrl+4</source>
        <translation>Ctrl+4</translation>
    </message>
    <message>
        <source>Ctrl+5</source>
        <translation>Ctrl+5</translation>
    </message>
    <message>
        <source>Ctrl+6</source>
        <translation>Ctrl+6</translation>
    </message>
    <message>
        <source>Ctrl+7</source>
        <translation>Ctrl+7</translation>
    </message>
    <message>
        <source>Ctrl+8</source>
        <translation>Ctrl+8</translation>
    </message>
    <message>
        <source>Ctrl+9</source>
        <translation>Ctrl+9</translation>
    </message>
    <message>
        <source>Ctrl+=</source>
        <translation>Ctrl+=</translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation>Ctrl++</translation>
    </message>
    <message>
        <source>Ctrl+-</source>
        <translation>Ctrl+-</translation>
    </message>
    <message>
        <source>Ctrl+0</source>
        <translation>Ctrl+0</translation>
    </message>
    <message>
        <source>Ctrl+Shift+0</source>
        <translation>Ctrl+Maj+0</translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation>Ctrl+D</translation>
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
        <translation>bienvenue dans le solveur Ordano</translation>
    </message>
    <message>
        <source>enter new game</source>
        <translation>saisissez une nouvelle partie</translation>
    </message>
    <message>
        <source>find solution...</source>
        <translation>trouvez la solution...</translation>
    </message>
    <message>
        <source>press GO to find solution</source>
        <translation>appuyez sur GO pour trouver la solution</translation>
    </message>
    <message>
        <source>removed all player numbers</source>
        <translation>tous les chiffres du joueur retirés</translation>
    </message>
    <message>
        <source>game reset to last player move</source>
        <translation>partie ramenée au dernier coup du joueur</translation>
    </message>
    <message>
        <source>not solved: %1 and %2</source>
        <translation>pas résolu : %1 et %2</translation>
    </message>
    <message>
        <source>Congratulations ! Puzzle is solved. </source>
        <translation>Félicitations ! La grille est résolue. </translation>
    </message>
    <message>
        <source> Puzzle is solved. (%1 hints)</source>
        <translation> La grille est résolue. (%1 indices)</translation>
    </message>
    <message>
        <source>select SHOW options</source>
        <translation>choisissez AFFICHER les options</translation>
    </message>
    <message>
        <source>solving puzzle....</source>
        <translation>résolution de la grille....</translation>
    </message>
    <message>
        <source>solved (%1)  (press CLEAR to end computer solving)</source>
        <translation>résolue (%1)  (EFFACER termine la résolution par l&apos;ordinateur)</translation>
    </message>
    <message>
        <source>no solutíon  (press CLEAR to end computer solving)</source>
        <translation>pas de solution  (EFFACER termine la résolution par l&apos;ordinateur)</translation>
    </message>
    <message>
        <source>%1: added nr.%2</source>
        <translation>%1 : chiffre %2 placé</translation>
    </message>
    <message>
        <source>%1: deleted option %2</source>
        <translation>%1 : option %2 supprimée</translation>
    </message>
    <message>
        <source>%1: %2 is not an option</source>
        <translation>%1 : %2 n&apos;est pas une option</translation>
    </message>
    <message>
        <source>options recalculated</source>
        <translation>options recalculées</translation>
    </message>
    <message>
        <source>backup level = %1</source>
        <translation>niveau de sauvegarde = %1</translation>
    </message>
    <message>
        <source>backup stack is full</source>
        <translation>la pile de sauvegardes est pleine</translation>
    </message>
    <message>
        <source>out of backups</source>
        <translation>plus de sauvegardes</translation>
    </message>
    <message>
        <source>last action: col=%1 row=%2 number=%3</source>
        <translation>dernière action : colonne=%1 ligne=%2 chiffre=%3</translation>
    </message>
    <message>
        <source>loaded: %1</source>
        <translation>chargé : %1</translation>
    </message>
    <message>
        <source>saved: %1</source>
        <translation>enregistré : %1</translation>
    </message>
    <message>
        <source>write error</source>
        <translation>erreur d&apos;écriture</translation>
    </message>
    <message>
        <source>file not saved</source>
        <translation>fichier non enregistré</translation>
    </message>
    <message>
        <source>read error</source>
        <translation>erreur de lecture</translation>
    </message>
    <message>
        <source>file not found</source>
        <translation>fichier introuvable</translation>
    </message>
    <message>
        <source>wrong file ID</source>
        <translation>identifiant de fichier erroné</translation>
    </message>
    <message>
        <source>invalid puzzle file</source>
        <translation>fichier de grille invalide</translation>
    </message>
    <message>
        <source>select NEW or PLAY mode</source>
        <translation>choisissez le mode NOUVEAU ou JOUER</translation>
    </message>
    <message>
        <source>select PLAY mode</source>
        <translation>choisissez le mode JOUER</translation>
    </message>
    <message>
        <source>select NEW mode</source>
        <translation>choisissez le mode NOUVEAU</translation>
    </message>
    <message>
        <source>one file at a time: %1</source>
        <translation>un fichier à la fois : %1</translation>
    </message>
    <message>
        <source>nothing can show the manual: %1</source>
        <translation>rien ne peut afficher le manuel : %1</translation>
    </message>
    <message>
        <source>nothing can show %1</source>
        <translation>rien ne peut afficher %1</translation>
    </message>
    <message>
        <source>the puzzle has no solution: nothing to compare with</source>
        <translation>la grille n&apos;a pas de solution : rien à comparer</translation>
    </message>
    <message>
        <source>the puzzle has more than one solution: nothing to compare with</source>
        <translation>la grille a plus d&apos;une solution : rien à comparer</translation>
    </message>
    <message>
        <source>no mistake so far</source>
        <translation>aucune erreur jusqu&apos;ici</translation>
    </message>
    <message>
        <source>1 mistake: %1</source>
        <translation>1 erreur : %1</translation>
    </message>
    <message>
        <source>%1 mistakes: %2</source>
        <translation>%1 erreurs : %2</translation>
    </message>
    <message>
        <source>%1: %2 is wrong</source>
        <translation>%1 : %2 est faux</translation>
    </message>
    <message>
        <source>%1: option %2 was deleted</source>
        <translation>%1 : l&apos;option %2 a été supprimée</translation>
    </message>
    <message>
        <source>nothing to undo</source>
        <translation>rien à annuler</translation>
    </message>
    <message>
        <source>nothing to redo</source>
        <translation>rien à rétablir</translation>
    </message>
    <message>
        <source>no new puzzle: stopped</source>
        <translation>pas de nouvelle grille : arrêté</translation>
    </message>
    <message>
        <source>no new puzzle: %1</source>
        <translation>pas de nouvelle grille : %1</translation>
    </message>
    <message>
        <source>no %1 x %1 puzzle of grade %2 (%3)</source>
        <translation>pas de grille %1 x %1 de niveau %2 (%3)</translation>
    </message>
    <message>
        <source>making a %1 x %1 puzzle of grade %2 (%3)... attempt %4</source>
        <translation>création d&apos;une grille %1 x %1 de niveau %2 (%3)... essai %4</translation>
    </message>
    <message>
        <source>making a %1 x %1 puzzle of grade %2 (%3)...</source>
        <translation>création d&apos;une grille %1 x %1 de niveau %2 (%3)...</translation>
    </message>
    <message>
        <source>new puzzle</source>
        <translation>nouvelle grille</translation>
    </message>
    <message>
        <source>Ordano: new %1 x %1 %2</source>
        <translation>Ordano : nouvelle %1 x %1 %2</translation>
    </message>
    <message>
        <source>options missing in cell %1</source>
        <translation>options manquantes dans la case %1</translation>
    </message>
    <message>
        <source>missing option (%1) in row %2</source>
        <translation>option manquante (%1) dans la ligne %2</translation>
    </message>
    <message>
        <source>missing option (%1) in column %2</source>
        <translation>option manquante (%1) dans la colonne %2</translation>
    </message>
    <message>
        <source>one solution, grade %1 (%2)</source>
        <translation>une solution, niveau %1 (%2)</translation>
    </message>
    <message>
        <source>one solution, beyond the hints</source>
        <translation>une solution, hors de portée des indices</translation>
    </message>
    <message>
        <source>no solution</source>
        <translation>pas de solution</translation>
    </message>
    <message>
        <source>no solution: %1</source>
        <translation>pas de solution : %1</translation>
    </message>
    <message>
        <source>more than one solution: %1 differ</source>
        <translation>plus d&apos;une solution : %1 diffèrent</translation>
    </message>
    <message>
        <source>%1 and %2 break the rules</source>
        <translation>%1 et %2 enfreignent les règles</translation>
    </message>
    <message>
        <source>%1 and %2 more</source>
        <translation>%1 et %2 autres</translation>
    </message>
    <message>
        <source>%1.....press HINT or ENTER to eliminate red options</source>
        <translation>%1.....INDICE ou ENTRÉE retire les options rouges</translation>
    </message>
    <message>
        <source>%1 (&lt; , &gt;) row compare</source>
        <translation>%1 (&lt; , &gt;) comparaison de ligne</translation>
    </message>
    <message>
        <source>%1 (&lt; , &gt;) column compare</source>
        <translation>%1 (&lt; , &gt;) comparaison de colonne</translation>
    </message>
    <message>
        <source>%1 (&lt;&gt; , &gt;&lt;) row compare</source>
        <translation>%1 (&lt;&gt; , &gt;&lt;) comparaison de ligne</translation>
    </message>
    <message>
        <source>%1 (&lt;&gt; , &gt;&lt;) column compare</source>
        <translation>%1 (&lt;&gt; , &gt;&lt;) comparaison de colonne</translation>
    </message>
    <message>
        <source>%1 single option cell (%2)</source>
        <translation>%1 case à option unique (%2)</translation>
    </message>
    <message>
        <source>%1 single cell for option (%2)</source>
        <translation>%1 seule case pour l&apos;option (%2)</translation>
    </message>
    <message>
        <source>full option cells</source>
        <translation>cases d&apos;options complètes</translation>
    </message>
    <message>
        <source>options deleted</source>
        <translation>options supprimées</translation>
    </message>
    <message>
        <source>hints processed</source>
        <translation>indices traités</translation>
    </message>
    <message>
        <source>no hints</source>
        <translation>aucun indice</translation>
    </message>
    <message>
        <source>%1 line marks: %2 of %3 are smaller, so %1 is above %4</source>
        <translation>%1 signes de la ligne : %2 de %3 sont plus petits, donc %1 est au-dessus de %4</translation>
    </message>
    <message>
        <source>%1 line marks: %2 of %3 are greater, so %1 is below %4</source>
        <translation>%1 signes de la ligne : %2 de %3 sont plus grands, donc %1 est en dessous de %4</translation>
    </message>
    <message>
        <source>%1: %2 only in %3, all greater than %4, so %4 is below %2 (number marks)</source>
        <translation>%1 : %2 seulement dans %3, tous plus grands que %4, donc %4 est en dessous de %2 (signes du chiffre)</translation>
    </message>
    <message>
        <source>%1: %2 only in %3, all smaller than %4, so %4 is above %2 (number marks)</source>
        <translation>%1 : %2 seulement dans %3, tous plus petits que %4, donc %4 est au-dessus de %2 (signes du chiffre)</translation>
    </message>
    <message>
        <source>positional set: %1 in rows %2 only in columns %3</source>
        <translation>ensemble positionnel : %1 dans les lignes %2 seulement dans les colonnes %3</translation>
    </message>
    <message>
        <source>positional set: %1 in columns %2 only in rows %3</source>
        <translation>ensemble positionnel : %1 dans les colonnes %2 seulement dans les lignes %3</translation>
    </message>
    <message>
        <source>suppose %1 = %2 and try each option again inside: then %3; %2 leaves %1</source>
        <translation>supposons %1 = %2 et essayons à nouveau chaque option à l&apos;intérieur : alors %3 ; %2 est exclu de %1</translation>
    </message>
    <message>
        <source>suppose %1 = %2: then %3; %2 leaves %1</source>
        <translation>supposons %1 = %2 : alors %3 ; %2 est exclu de %1</translation>
    </message>
    <message>
        <source>%1 has no option left</source>
        <translation>%1 n&apos;a plus d&apos;option</translation>
    </message>
    <message>
        <source>%1 has no place for %2</source>
        <translation>%1 : plus de place pour %2</translation>
    </message>
    <message>
        <source>row %1</source>
        <translation>ligne %1</translation>
    </message>
    <message>
        <source>column %1</source>
        <translation>colonne %1</translation>
    </message>
    <message>
        <source>basic</source>
        <translation>simple</translation>
    </message>
    <message>
        <source>marks</source>
        <translation>signes</translation>
    </message>
    <message>
        <source>sets</source>
        <translation>ensembles</translation>
    </message>
    <message>
        <source>chains</source>
        <translation>chaînes</translation>
    </message>
    <message>
        <source>trial</source>
        <translation>essai</translation>
    </message>
    <message>
        <source>deep trial</source>
        <translation>essai profond</translation>
    </message>
    <message>
        <source>the new puzzle</source>
        <translation>la nouvelle grille</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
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
        <translation>Ordano : </translation>
    </message>
    <message>
        <source>Ordano: %1</source>
        <translation>Ordano : %1</translation>
    </message>
    <message>
        <source>file too large: %1</source>
        <translation>fichier trop volumineux : %1</translation>
    </message>
    <message>
        <source>paste: %1</source>
        <translation>coller : %1</translation>
    </message>
    <message>
        <source>paste: the clipboard holds no puzzle</source>
        <translation>coller : le presse-papiers ne contient aucune grille</translation>
    </message>
    <message>
        <source>pasted</source>
        <translation>collée</translation>
    </message>
    <message>
        <source>pasted puzzle</source>
        <translation>grille collée</translation>
    </message>
    <message>
        <source>pasted picture</source>
        <translation>image collée</translation>
    </message>
    <message>
        <source>read: %1</source>
        <translation>lu : %1</translation>
    </message>
    <message>
        <source>check %1</source>
        <translation>à vérifier : %1</translation>
    </message>
    <message>
        <source>not a picture</source>
        <translation>pas une image</translation>
    </message>
    <message>
        <source>not a picture: cut short</source>
        <translation>pas une image : fichier tronqué</translation>
    </message>
    <message>
        <source>no puzzle found in the picture</source>
        <translation>aucune grille trouvée dans l&apos;image</translation>
    </message>
    <message>
        <source>picture too large: %1 x %2 pixels</source>
        <translation>image trop grande : %1 x %2 pixels</translation>
    </message>
    <message>
        <source>the sign between %1 and %2</source>
        <translation>le signe entre %1 et %2</translation>
    </message>
    <message>
        <source>which way up the board is</source>
        <translation>le sens du plateau</translation>
    </message>
    <message>
        <source>%1 read as %2, the one reading with one solution</source>
        <translation>%1 lu comme %2, la seule lecture à solution unique</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>vide</translation>
    </message>
    <message>
        <source>no sign</source>
        <translation>aucun signe</translation>
    </message>
    <message>
        <source>read as %1, the one reading with one solution</source>
        <translation>lu comme %1, la seule lecture à solution unique</translation>
    </message>
    <message>
        <source>zoom %1%</source>
        <translation>zoom %1 %</translation>
    </message>
    <message>
        <source>colours: %1</source>
        <translation>couleurs : %1</translation>
    </message>
    <message>
        <source>colours: %1 (%2)</source>
        <translation>couleurs : %1 (%2)</translation>
    </message>
    <message>
        <source>light</source>
        <translation>claires</translation>
    </message>
    <message>
        <source>dark</source>
        <translation>sombres</translation>
    </message>
    <message>
        <source>as the desktop</source>
        <translation>comme le bureau</translation>
    </message>
    <message>
        <source>size %1 is not %2 to %3</source>
        <translation>la taille %1 n&apos;est pas comprise entre %2 et %3</translation>
    </message>
    <message>
        <source>grade %1 is not 1 to %2</source>
        <translation>le niveau %1 n&apos;est pas compris entre 1 et %2</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>arrêté</translation>
    </message>
    <message>
        <source>%1 is %2</source>
        <translation>%1 vaut %2</translation>
    </message>
    <message>
        <source>chain: if %1 and %2 loses its last option; so %3 is not %4</source>
        <translation>chaîne : si %1, alors %2 perd sa dernière option ; donc %3 ne vaut pas %4</translation>
    </message>
    <message>
        <source>chain ends: if %1 is not %2 it is %3; so %1 or %4 is %2, and %5, in line with both, is not %2</source>
        <translation>extrémités de chaîne : si %1 ne vaut pas %2, il vaut %3 ; donc %1 ou %4 vaut %2, et %5, en ligne avec les deux, ne vaut pas %2</translation>
    </message>
    <message>
        <source>chain ends: if %1 is not %2 it is %3; so %1 or %4 is %2, and %5, in line with both, are not %2</source>
        <translation>extrémités de chaîne : si %1 ne vaut pas %2, il vaut %3 ; donc %1 ou %4 vaut %2, et %5, en ligne avec les deux, ne valent pas %2</translation>
    </message>
    <message>
        <source>last resort: no rule gets further here, so the puzzle&apos;s one solution is looked up: %1 is %2</source>
        <translation>dernier recours : aucune règle ne va plus loin ici, on consulte donc l&apos;unique solution de la grille : %1 vaut %2</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucun</translation>
    </message>
    <message>
        <source>row compare</source>
        <translation>comparaison de ligne</translation>
    </message>
    <message>
        <source>column compare</source>
        <translation>comparaison de colonne</translation>
    </message>
    <message>
        <source>two-sided row compare</source>
        <translation>comparaison de ligne des deux côtés</translation>
    </message>
    <message>
        <source>two-sided column compare</source>
        <translation>comparaison de colonne des deux côtés</translation>
    </message>
    <message>
        <source>row full option cells</source>
        <translation>cases d&apos;options complètes de ligne</translation>
    </message>
    <message>
        <source>column full option cells</source>
        <translation>cases d&apos;options complètes de colonne</translation>
    </message>
    <message>
        <source>line marks</source>
        <translation>signes de la ligne</translation>
    </message>
    <message>
        <source>number marks</source>
        <translation>signes du chiffre</translation>
    </message>
    <message>
        <source>positional set</source>
        <translation>ensemble positionnel</translation>
    </message>
    <message>
        <source>chain</source>
        <translation>chaîne</translation>
    </message>
    <message>
        <source>chain ends</source>
        <translation>extrémités de chaîne</translation>
    </message>
    <message>
        <source>last resort</source>
        <translation>dernier recours</translation>
    </message>
    <message>
        <source>no grid picture: the text is empty</source>
        <translation>pas de dessin de grille : le texte est vide</translation>
    </message>
    <message>
        <source>a grid picture has 2N-1 lines for N from 4 to 9, found %1</source>
        <translation>un dessin de grille a 2N-1 lignes pour N de 4 à 9, trouvé : %1</translation>
    </message>
    <message>
        <source>a %1 x %1 grid picture has %2 lines, found %3</source>
        <translation>un dessin de grille %1 x %1 a %2 lignes, trouvé : %3</translation>
    </message>
    <message>
        <source>line %1, column %2: %3</source>
        <translation>ligne de texte %1, caractère %2 : %3</translation>
    </message>
    <message>
        <source>cell %1 missing</source>
        <translation>case %1 manquante</translation>
    </message>
    <message>
        <source>%1 is too large for a %2 x %2 grid</source>
        <translation>%1 est trop grand pour une grille %2 x %2</translation>
    </message>
    <message>
        <source>%1 twice in row %2 (%3 and %4)</source>
        <translation>%1 deux fois dans la ligne %2 (%3 et %4)</translation>
    </message>
    <message>
        <source>%1 twice in column %2 (%3 and %4)</source>
        <translation>%1 deux fois dans la colonne %2 (%3 et %4)</translation>
    </message>
    <message>
        <source>bad character %1 (a cell is &apos;1&apos; to &apos;%2&apos; or &apos;.&apos;)</source>
        <translation>caractère invalide %1 (une case est &apos;1&apos; à &apos;%2&apos; ou &apos;.&apos;)</translation>
    </message>
    <message>
        <source>bad character %1 (between cells: &apos; &apos;, &apos;&lt;&apos; or &apos;&gt;&apos;)</source>
        <translation>caractère invalide %1 (entre les cases : &apos; &apos;, &apos;&lt;&apos; ou &apos;&gt;&apos;)</translation>
    </message>
    <message>
        <source>mark %1 after the last column</source>
        <translation>signe %1 après la dernière colonne</translation>
    </message>
    <message>
        <source>%1 after the last cell</source>
        <translation>%1 après la dernière case</translation>
    </message>
    <message>
        <source>%1 after the last column</source>
        <translation>%1 après la dernière colonne</translation>
    </message>
    <message>
        <source>bad character %1 (blank between marks)</source>
        <translation>caractère invalide %1 (une espace sépare les signes)</translation>
    </message>
    <message>
        <source>bad character %1 (a mark is &apos;^&apos; or &apos;v&apos;)</source>
        <translation>caractère invalide %1 (un signe est &apos;^&apos; ou &apos;v&apos;)</translation>
    </message>
    <message>
        <source>tab</source>
        <translation>tabulation</translation>
    </message>
    <message>
        <source>byte 0x%1</source>
        <translation>octet 0x%1</translation>
    </message>
    <message>
        <source>cell %1 (%2): %3</source>
        <translation>case %1 (%2) : %3</translation>
    </message>
    <message>
        <source>number missing</source>
        <translation>chiffre manquant</translation>
    </message>
    <message>
        <source>number expected, found %1</source>
        <translation>chiffre attendu, trouvé : %1</translation>
    </message>
    <message>
        <source>bad character %1 (marks are U, R, D and L)</source>
        <translation>caractère invalide %1 (les signes sont U, R, D et L)</translation>
    </message>
    <message>
        <source>%1 points off the grid</source>
        <translation>%1 pointe hors de la grille</translation>
    </message>
    <message>
        <source>%1 contradicts %2 of %3</source>
        <translation>%1 contredit %2 de %3</translation>
    </message>
    <message>
        <source>game id: size expected at the start, as in 5:</source>
        <translation>identifiant de partie : taille attendue au début, comme dans 5:</translation>
    </message>
    <message>
        <source>game id: &apos;%1&apos; is not a size with parameters (as in 5de:)</source>
        <translation>identifiant de partie : &apos;%1&apos; n&apos;est pas une taille avec paramètres (comme dans 5de:)</translation>
    </message>
    <message>
        <source>game id: &apos;%1&apos; is the adjacent variant, another puzzle (its marks are not &lt; or &gt;)</source>
        <translation>identifiant de partie : &apos;%1&apos; est la variante adjacente, un autre casse-tête (ses signes ne sont pas &lt; ou &gt;)</translation>
    </message>
    <message>
        <source>game id: &apos;%1#&apos; starts a random seed, not a puzzle; give the game id (&apos;%1:&apos; and the cells)</source>
        <translation>identifiant de partie : &apos;%1#&apos; commence une graine aléatoire, pas une grille ; donnez l&apos;identifiant de partie (&apos;%1:&apos; et les cases)</translation>
    </message>
    <message>
        <source>game id: &apos;:&apos; expected after the size</source>
        <translation>identifiant de partie : &apos;:&apos; attendu après la taille</translation>
    </message>
    <message>
        <source>game id: size %1 is not 4 to 9</source>
        <translation>identifiant de partie : la taille %1 n&apos;est pas comprise entre 4 et 9</translation>
    </message>
    <message>
        <source>a %1 x %1 game id has %2 cells, found %3</source>
        <translation>un identifiant de partie %1 x %1 a %2 cases, trouvé : %3</translation>
    </message>
    <message>
        <source>undone: %1</source>
        <translation>annulé : %1</translation>
    </message>
    <message>
        <source>redone: %1</source>
        <translation>rétabli : %1</translation>
    </message>
    <message>
        <source>hint: %1</source>
        <translation>indice : %1</translation>
    </message>
    <message>
        <source>hint shown: %1</source>
        <translation>indice montré : %1</translation>
    </message>
    <message>
        <source>%1: removed nr.%2</source>
        <translation>%1 : chiffre %2 retiré</translation>
    </message>
    <message>
        <source>%1: nr.%2 to nr.%3</source>
        <translation>%1 : chiffre %2 devenu %3</translation>
    </message>
    <message>
        <source>%1: deleted options %2</source>
        <translation>%1 : options %2 supprimées</translation>
    </message>
    <message>
        <source>%1: option %2 back</source>
        <translation>%1 : option %2 rétablie</translation>
    </message>
    <message>
        <source>%1: options %2 back</source>
        <translation>%1 : options %2 rétablies</translation>
    </message>
    <message>
        <source>%1: mark</source>
        <translation>%1 : signe</translation>
    </message>
    <message>
        <source>options shown</source>
        <translation>options affichées</translation>
    </message>
    <message>
        <source>options hidden</source>
        <translation>options masquées</translation>
    </message>
    <message>
        <source>the board</source>
        <translation>la grille</translation>
    </message>
    <message>
        <source>1 cell</source>
        <translation>1 case</translation>
    </message>
    <message>
        <source>%1 cells</source>
        <translation>%1 cases</translation>
    </message>
    <message>
        <source>not a puzzle</source>
        <translation>pas une grille</translation>
    </message>
    <message>
        <source>empty file</source>
        <translation>fichier vide</translation>
    </message>
    <message>
        <source>short record (%1 bytes)</source>
        <translation>enregistrement trop court (%1 octets)</translation>
    </message>
    <message>
        <source>a folder, not a puzzle file</source>
        <translation>un dossier, pas un fichier de grille</translation>
    </message>
    <message>
        <source>a folder, not a picture</source>
        <translation>un dossier, pas une image</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>permission refusée</translation>
    </message>
    <message>
        <source>reading %1...</source>
        <translation>lecture de %1…</translation>
    </message>
    <message>
        <source>nothing read: stopped</source>
        <translation>rien lu : arrêté</translation>
    </message>
    <message>
        <source>making the puzzle of the day %1 (%2 x %2, %3)...</source>
        <translation>création de la grille du jour %1 (%2 x %2, %3)...</translation>
    </message>
    <message>
        <source>puzzle of the day %1</source>
        <translation>grille du jour %1</translation>
    </message>
    <message>
        <source>Ordano: puzzle of the day %1</source>
        <translation>Ordano : grille du jour %1</translation>
    </message>
    <message>
        <source>two puzzles in the picture, read the larger</source>
        <translation>deux grilles dans l&apos;image, la plus grande a été lue</translation>
    </message>
    <message>
        <source>%1 handwritten digits left out</source>
        <translation>%1 chiffres manuscrits laissés de côté</translation>
    </message>
    <message>
        <source>1 handwritten digit left out</source>
        <translation>1 chiffre manuscrit laissé de côté</translation>
    </message>
    <message>
        <source>pencil marks left out</source>
        <translation>notes au crayon laissées de côté</translation>
    </message>
</context>
<context>
    <name>picture</name>
    <message>
        <source>the picture, the board outlined</source>
        <translation>l&apos;image, la grille entourée</translation>
    </message>
    <message>
        <source>picture read</source>
        <translation>image lue</translation>
    </message>
    <message>
        <source>picture read: %1</source>
        <translation>image lue : %1</translation>
    </message>
    <message>
        <source>every place read clearly</source>
        <translation>chaque case lue clairement</translation>
    </message>
    <message>
        <source>framed in red, to check: %1</source>
        <translation>encadré en rouge, à vérifier : %1</translation>
    </message>
</context>
<context>
    <name>platform</name>
    <message>
        <source>futoshiki puzzle (*.futo)</source>
        <translation>grille de futoshiki (*.futo)</translation>
    </message>
    <message>
        <source>Save changes to %1?</source>
        <translation>Enregistrer les modifications de %1 ?</translation>
    </message>
    <message>
        <source>puzzles and pictures (%1)</source>
        <translation>grilles et images (%1)</translation>
    </message>
    <message>
        <source>all files (*)</source>
        <translation>tous les fichiers (*)</translation>
    </message>
</context>
<context>
    <name>statistics</name>
    <message>
        <source>no puzzle solved yet</source>
        <translation>aucune grille résolue pour l&apos;instant</translation>
    </message>
    <message>
        <source>the last %1 time(s), longest %2</source>
        <translation>les %1 dernier(s) temps, le plus long %2</translation>
    </message>
    <message>
        <source>Ordano statistics</source>
        <translation>Statistiques d&apos;Ordano</translation>
    </message>
    <message>
        <source>size</source>
        <translation>taille</translation>
    </message>
    <message>
        <source>grade</source>
        <translation>niveau</translation>
    </message>
    <message>
        <source>solved</source>
        <translation>résolues</translation>
    </message>
    <message>
        <source>best time</source>
        <translation>meilleur temps</translation>
    </message>
    <message>
        <source>median time</source>
        <translation>temps médian</translation>
    </message>
    <message>
        <source>beyond the hints</source>
        <translation>hors de portée des indices</translation>
    </message>
    <message>
        <source>%1 puzzle(s) solved in mode play</source>
        <translation>%1 grille(s) résolue(s) en mode jouer</translation>
    </message>
    <message>
        <source>; the puzzle of the day %1 day(s) in a row</source>
        <translation>; la grille du jour %1 jour(s) de suite</translation>
    </message>
</context>
</TS>
