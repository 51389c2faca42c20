<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Examples</name>
    <message>
        <source>A house, step by step</source>
        <translation>Une maison, pas à pas</translation>
    </message>
    <message>
        <source>Square spiral</source>
        <translation>Spirale carrée</translation>
    </message>
    <message>
        <source>Tree</source>
        <translation>Arbre</translation>
    </message>
    <message>
        <source>Ask a name (READLIST, READCHAR)</source>
        <translation>Demander un nom (READLIST, READCHAR)</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Langue</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>The menus speak the new language when the workbench is next started; the translations beneath messages and the hints follow it at once.</source>
        <translation>Les menus parlent la nouvelle langue au prochain démarrage de l&apos;atelier ; les traductions sous les messages et les conseils la suivent tout de suite.</translation>
    </message>
    <message>
        <source>Follow the &amp;Desktop</source>
        <translation>Comme le &amp;bureau</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Idle</source>
        <translation>Au repos</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>En cours</translation>
    </message>
    <message>
        <source>Waiting for input (READLIST / READCHAR)</source>
        <translation>Attend une entrée (READLIST / READCHAR)</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pause</translation>
    </message>
</context>
<context>
    <name>shell::DemoDialog</name>
    <message>
        <source>About Logo Demo...</source>
        <translation>À propos de la démo Logo...</translation>
    </message>
</context>
<context>
    <name>workbench::CheckMarks</name>
    <message>
        <source>Check While &amp;Typing</source>
        <translation>Vérifier pendant la &amp;frappe</translation>
    </message>
    <message>
        <source>Underline the traps the checker finds while you type</source>
        <translation>Souligner les pièges que le vérificateur trouve pendant la frappe</translation>
    </message>
    <message>
        <source>The checker found before the run:</source>
        <translation>Le vérificateur a trouvé avant l&apos;exécution :</translation>
    </message>
    <message>
        <source>Go to line %1 of the program</source>
        <translation>Aller à la ligne %1 du programme</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>ligne %1</translation>
    </message>
    <message>
        <source>error</source>
        <translation>erreur</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>avertissement</translation>
    </message>
</context>
<context>
    <name>workbench::FindBar</name>
    <message>
        <source>Find in the program</source>
        <translation>Chercher dans le programme</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Chercher :</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Close (Esc)</source>
        <translation>Fermer (Échap)</translation>
    </message>
</context>
<context>
    <name>workbench::LessonWindow</name>
    <message>
        <source>A first lesson</source>
        <translation>Une première leçon</translation>
    </message>
    <message>
        <source>The lesson is not built into this workbench.</source>
        <translation>La leçon n&apos;est pas intégrée à cet atelier.</translation>
    </message>
</context>
<context>
    <name>workbench::ListenerPanel</name>
    <message>
        <source>What you type below, what the program prints and its messages appear here.</source>
        <translation>Ce que vous tapez ci-dessous, ce que le programme affiche et ses messages apparaissent ici.</translation>
    </message>
    <message>
        <source>The program waits for a line: type it here and press Enter</source>
        <translation>Le programme attend une ligne : tapez-la ici et appuyez sur Entrée</translation>
    </message>
    <message>
        <source>The program is paused: F6 continues, F10 steps, Esc stops it</source>
        <translation>Le programme est en pause : F6 continue, F10 avance d&apos;un pas, Échap l&apos;arrête</translation>
    </message>
    <message>
        <source>A program is running: Esc stops it</source>
        <translation>Un programme tourne : Échap l&apos;arrête</translation>
    </message>
    <message>
        <source>Type a Logo instruction and press Enter</source>
        <translation>Tapez une instruction Logo et appuyez sur Entrée</translation>
    </message>
    <message>
        <source>The input goes on: END, ] or ) closes it</source>
        <translation>L&apos;entrée continue : END, ] ou ) la ferme</translation>
    </message>
    <message>
        <source>Go to line %1 of the program</source>
        <translation>Aller à la ligne %1 du programme</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>ligne %1</translation>
    </message>
    <message>
        <source>called from line %1</source>
        <translation>appelée depuis la ligne %1</translation>
    </message>
    <message>
        <source>hint: %1</source>
        <translation>conseil : %1</translation>
    </message>
</context>
<context>
    <name>workbench::ReferencePanel</name>
    <message>
        <source>Search the reference (name or text)</source>
        <translation>Chercher dans la référence (nom ou texte)</translation>
    </message>
    <message>
        <source>The language reference is not built into this workbench.</source>
        <translation>La référence du langage n&apos;est pas intégrée à cet atelier.</translation>
    </message>
    <message>
        <source>Put the cursor on a word and press F1.</source>
        <translation>Placez le curseur sur un mot et appuyez sur F1.</translation>
    </message>
    <message>
        <source>The reference has no entry for %1.</source>
        <translation>La référence n&apos;a pas d&apos;article pour %1.</translation>
    </message>
</context>
<context>
    <name>workbench::WorkbenchWindow</name>
    <message>
        <source>The engine could not be started.</source>
        <translation>Le moteur n&apos;a pas pu démarrer.</translation>
    </message>
    <message>
        <source>F5 runs the program, F10 steps through it, F1 shows the reference for the word at the cursor.</source>
        <translation>F5 exécute le programme, F10 le parcourt pas à pas, F1 montre la référence du mot sous le curseur.</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nouveau</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Ouvrir...</translation>
    </message>
    <message>
        <source>Open a Logo program</source>
        <translation>Ouvrir un programme Logo</translation>
    </message>
    <message>
        <source>Logo programs (*.lgo *.txt);;All files (*)</source>
        <translation>Programmes Logo (*.lgo *.txt);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Enregistrer &amp;sous...</translation>
    </message>
    <message>
        <source>Save &amp;Picture as PNG...</source>
        <translation>Enregistrer l&apos;&amp;image en PNG...</translation>
    </message>
    <message>
        <source>&amp;Run Program</source>
        <translation>&amp;Exécuter le programme</translation>
    </message>
    <message>
        <source>Run &amp;Selection</source>
        <translation>Exécuter la &amp;sélection</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>S&amp;tep</source>
        <translation>&amp;Pas à pas</translation>
    </message>
    <message>
        <source>St&amp;op</source>
        <translation>Arrê&amp;ter</translation>
    </message>
    <message>
        <source>R&amp;eset Engine</source>
        <translation>&amp;Réinitialiser le moteur</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Chercher...</translation>
    </message>
    <message>
        <source>&amp;Reference for the Word at the Cursor</source>
        <translation>&amp;Référence du mot sous le curseur</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rétablir</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
        <source>&amp;Larger Text</source>
        <translation>Texte plus &amp;grand</translation>
    </message>
    <message>
        <source>&amp;Smaller Text</source>
        <translation>Texte plus &amp;petit</translation>
    </message>
    <message>
        <source>&amp;Usual Text Size</source>
        <translation>Taille de texte &amp;habituelle</translation>
    </message>
    <message>
        <source>Run Program in a &amp;Fresh Engine</source>
        <translation>Exécuter le programme dans un moteur &amp;neuf</translation>
    </message>
    <message>
        <source>Run Program and Step start with an empty workspace and a clean picture, as if the workbench had just started; unchecked, they run in the engine the listener and the last run used</source>
        <translation>Exécuter le programme et Pas à pas commencent avec un espace de travail vide et une image propre, comme si l&apos;atelier venait de démarrer ; décoché, ils tournent dans le moteur qu&apos;ont utilisé la ligne de saisie et la dernière exécution</translation>
    </message>
    <message>
        <source>A &amp;First Lesson</source>
        <translation>Une &amp;première leçon</translation>
    </message>
    <message>
        <source>Run the whole program (F5)</source>
        <translation>Exécuter tout le programme (F5)</translation>
    </message>
    <message>
        <source>Run the selected lines, or the cursor&apos;s line (Ctrl+Enter)</source>
        <translation>Exécuter les lignes sélectionnées, ou la ligne du curseur (Ctrl+Entrée)</translation>
    </message>
    <message>
        <source>Pause the run, or continue it (F6)</source>
        <translation>Mettre l&apos;exécution en pause, ou la reprendre (F6)</translation>
    </message>
    <message>
        <source>Run up to the start of the next line and wait there (F10)</source>
        <translation>Exécuter jusqu&apos;au début de la ligne suivante et y attendre (F10)</translation>
    </message>
    <message>
        <source>Stop the run (Esc)</source>
        <translation>Arrêter l&apos;exécution (Échap)</translation>
    </message>
    <message>
        <source>A new engine: an empty workspace and a clean picture</source>
        <translation>Un nouveau moteur : un espace de travail vide et une image propre</translation>
    </message>
    <message>
        <source>Write your Logo program here, then press F5 to run it.</source>
        <translation>Écrivez ici votre programme Logo, puis appuyez sur F5 pour l&apos;exécuter.</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>Chercher le &amp;suivant</translation>
    </message>
    <message>
        <source>Find Pre&amp;vious</source>
        <translation>Chercher le pr&amp;écédent</translation>
    </message>
    <message>
        <source>This read takes the keys typed into the turtle pane.</source>
        <translation>Cette lecture prend les touches tapées dans le panneau de la tortue.</translation>
    </message>
    <message>
        <source>Language reference</source>
        <translation>Référence du langage</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>New &amp;Window</source>
        <translation>Nouvelle &amp;fenêtre</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>Fichiers &amp;récents</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Exécution</translation>
    </message>
    <message>
        <source>E&amp;xamples</source>
        <translation>E&amp;xemples</translation>
    </message>
    <message>
        <source>The &amp;Demo&apos;s Slides</source>
        <translation>Les diapositives de la &amp;démo</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>Go to the &amp;Editor</source>
        <translation>Aller à l&apos;&amp;éditeur</translation>
    </message>
    <message>
        <source>Go to the &amp;Input Line</source>
        <translation>Aller à la ligne de &amp;saisie</translation>
    </message>
    <message>
        <source>Go to the &amp;Turtle Pane (while a program reads)</source>
        <translation>Aller au panneau de la &amp;tortue (pendant une lecture)</translation>
    </message>
    <message>
        <source>&amp;Reference Panel</source>
        <translation>Panneau de &amp;référence</translation>
    </message>
    <message>
        <source>&amp;Clear the Transcript</source>
        <translation>&amp;Effacer la transcription</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>À propos de %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;Quorvan Logo Workbench&lt;/b&gt;&lt;p&gt;Write, run and step through Logo programs.&lt;/p&gt;&lt;p&gt;F5 run, F6 pause and continue, F10 step, Esc stop, F1 reference.&lt;/p&gt;</source>
        <translation>&lt;b&gt;Quorvan Logo Workbench&lt;/b&gt;&lt;p&gt;Écrire, exécuter et parcourir pas à pas des programmes Logo.&lt;/p&gt;&lt;p&gt;F5 exécuter, F6 pause et reprise, F10 pas à pas, Échap arrêter, F1 référence.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Turtle Pane &amp;Scale</source>
        <translation>&amp;Échelle du panneau de la tortue</translation>
    </message>
    <message>
        <source>&amp;Largest That Fits</source>
        <translation>Le plus &amp;grand qui tient</translation>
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
        <translation>Exécuter</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source> Delay per line: </source>
        <translation> Délai par ligne : </translation>
    </message>
    <message>
        <source>Slow the run down: each line of the program waits this long before it runs</source>
        <translation>Ralentir l&apos;exécution : chaque ligne du programme attend ce temps avant de s&apos;exécuter</translation>
    </message>
    <message>
        <source> none</source>
        <translation> aucun</translation>
    </message>
    <message>
        <source> %1 ms</source>
        <translation> %1 ms</translation>
    </message>
    <message>
        <source>The program waits for input: type it in the input line and press Enter, or click the turtle pane and type there.</source>
        <translation>Le programme attend une entrée : tapez-la dans la ligne de saisie et appuyez sur Entrée, ou cliquez dans le panneau de la tortue et tapez-y.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Arrêté.</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>Untitled (%1)</source>
        <translation>Sans titre (%1)</translation>
    </message>
    <message>
        <source>The untitled program</source>
        <translation>Le programme sans titre</translation>
    </message>
    <message>
        <source>%1 has changes that are not saved.</source>
        <translation>%1 a des modifications non enregistrées.</translation>
    </message>
    <message>
        <source>Save them first?</source>
        <translation>Les enregistrer d&apos;abord ?</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Impossible d&apos;ouvrir %1 : %2</translation>
    </message>
    <message>
        <source>Opened %1</source>
        <translation>%1 ouvert</translation>
    </message>
    <message>
        <source>Stop the run before opening another program.</source>
        <translation>Arrêtez l&apos;exécution avant d&apos;ouvrir un autre programme.</translation>
    </message>
    <message>
        <source>Cannot save %1: %2</source>
        <translation>Impossible d&apos;enregistrer %1 : %2</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 enregistré</translation>
    </message>
    <message>
        <source>Save the program</source>
        <translation>Enregistrer le programme</translation>
    </message>
    <message>
        <source>(none yet)</source>
        <translation>(aucun pour l&apos;instant)</translation>
    </message>
    <message>
        <source>the untitled program</source>
        <translation>le programme sans titre</translation>
    </message>
    <message>
        <source>Run: lines %1 to %2 of %3</source>
        <translation>Exécution : lignes %1 à %2 de %3</translation>
    </message>
    <message>
        <source>Step: %1</source>
        <translation>Pas à pas : %1</translation>
    </message>
    <message>
        <source>Run: %1</source>
        <translation>Exécution : %1</translation>
    </message>
    <message>
        <source>Nothing was run: %1</source>
        <translation>Rien n&apos;a été exécuté : %1</translation>
    </message>
    <message>
        <source>A new engine: the workspace is empty and the picture clean.</source>
        <translation>Un nouveau moteur : l&apos;espace de travail est vide et l&apos;image propre.</translation>
    </message>
    <message>
        <source>Save the picture</source>
        <translation>Enregistrer l&apos;image</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>Images PNG (*.png)</translation>
    </message>
    <message>
        <source>Cannot write the picture to %1.</source>
        <translation>Impossible d&apos;écrire l&apos;image dans %1.</translation>
    </message>
    <message>
        <source>Saved the picture as %1</source>
        <translation>Image enregistrée sous %1</translation>
    </message>
    <message>
        <source> at line %1</source>
        <translation> à la ligne %1</translation>
    </message>
    <message>
        <source>&amp;Continue</source>
        <translation>&amp;Reprendre</translation>
    </message>
</context>
</TS>
