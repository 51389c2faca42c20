<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Examples</name>
    <message>
        <source>A house, step by step</source>
        <translation>Una casa, paso a paso</translation>
    </message>
    <message>
        <source>Square spiral</source>
        <translation>Espiral cuadrada</translation>
    </message>
    <message>
        <source>Tree</source>
        <translation>Árbol</translation>
    </message>
    <message>
        <source>Ask a name (READLIST, READCHAR)</source>
        <translation>Preguntar un nombre (READLIST, READCHAR)</translation>
    </message>
</context>
<context>
    <name>LanguageMenu</name>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Idioma</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Idioma</translation>
    </message>
    <message>
        <source>The menus speak the new language when the workbench is next started; the translations beneath messages and the hints follow it at once.</source>
        <translation>Los menús hablan el nuevo idioma la próxima vez que arranque el taller; las traducciones bajo los mensajes y las pistas lo siguen en seguida.</translation>
    </message>
    <message>
        <source>Follow the &amp;Desktop</source>
        <translation>Como el &amp;escritorio</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Idle</source>
        <translation>En espera</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>En marcha</translation>
    </message>
    <message>
        <source>Waiting for input (READLIST / READCHAR)</source>
        <translation>Esperando entrada (READLIST / READCHAR)</translation>
    </message>
    <message>
        <source>Paused</source>
        <translation>En pausa</translation>
    </message>
</context>
<context>
    <name>shell::DemoDialog</name>
    <message>
        <source>About Logo Demo...</source>
        <translation>Acerca de la demostración Logo...</translation>
    </message>
</context>
<context>
    <name>workbench::CheckMarks</name>
    <message>
        <source>Check While &amp;Typing</source>
        <translation>Comprobar al &amp;escribir</translation>
    </message>
    <message>
        <source>Underline the traps the checker finds while you type</source>
        <translation>Subrayar las trampas que encuentra el comprobador mientras escribe</translation>
    </message>
    <message>
        <source>The checker found before the run:</source>
        <translation>El comprobador encontró antes de ejecutar:</translation>
    </message>
    <message>
        <source>Go to line %1 of the program</source>
        <translation>Ir a la línea %1 del programa</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>línea %1</translation>
    </message>
    <message>
        <source>error</source>
        <translation>error</translation>
    </message>
    <message>
        <source>warning</source>
        <translation>aviso</translation>
    </message>
</context>
<context>
    <name>workbench::FindBar</name>
    <message>
        <source>Find in the program</source>
        <translation>Buscar en el programa</translation>
    </message>
    <message>
        <source>Find:</source>
        <translation>Buscar:</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Close (Esc)</source>
        <translation>Cerrar (Esc)</translation>
    </message>
</context>
<context>
    <name>workbench::LessonWindow</name>
    <message>
        <source>A first lesson</source>
        <translation>Una primera lección</translation>
    </message>
    <message>
        <source>The lesson is not built into this workbench.</source>
        <translation>La lección no está integrada en este taller.</translation>
    </message>
</context>
<context>
    <name>workbench::ListenerPanel</name>
    <message>
        <source>What you type below, what the program prints and its messages appear here.</source>
        <translation>Lo que escribe abajo, lo que imprime el programa y sus mensajes aparecen aquí.</translation>
    </message>
    <message>
        <source>The program waits for a line: type it here and press Enter</source>
        <translation>El programa espera una línea: escríbala aquí y pulse Intro</translation>
    </message>
    <message>
        <source>The program is paused: F6 continues, F10 steps, Esc stops it</source>
        <translation>El programa está en pausa: F6 continúa, F10 avanza un paso, Esc lo detiene</translation>
    </message>
    <message>
        <source>A program is running: Esc stops it</source>
        <translation>Hay un programa en marcha: Esc lo detiene</translation>
    </message>
    <message>
        <source>Type a Logo instruction and press Enter</source>
        <translation>Escriba una instrucción Logo y pulse Intro</translation>
    </message>
    <message>
        <source>The input goes on: END, ] or ) closes it</source>
        <translation>La entrada continúa: END, ] o ) la cierra</translation>
    </message>
    <message>
        <source>Go to line %1 of the program</source>
        <translation>Ir a la línea %1 del programa</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>línea %1</translation>
    </message>
    <message>
        <source>called from line %1</source>
        <translation>llamado desde la línea %1</translation>
    </message>
    <message>
        <source>hint: %1</source>
        <translation>pista: %1</translation>
    </message>
</context>
<context>
    <name>workbench::ReferencePanel</name>
    <message>
        <source>Search the reference (name or text)</source>
        <translation>Buscar en la referencia (nombre o texto)</translation>
    </message>
    <message>
        <source>The language reference is not built into this workbench.</source>
        <translation>La referencia del lenguaje no está integrada en este taller.</translation>
    </message>
    <message>
        <source>Put the cursor on a word and press F1.</source>
        <translation>Ponga el cursor sobre una palabra y pulse F1.</translation>
    </message>
    <message>
        <source>The reference has no entry for %1.</source>
        <translation>La referencia no tiene ninguna entrada para %1.</translation>
    </message>
</context>
<context>
    <name>workbench::WorkbenchWindow</name>
    <message>
        <source>The engine could not be started.</source>
        <translation>No se pudo arrancar el motor.</translation>
    </message>
    <message>
        <source>F5 runs the program, F10 steps through it, F1 shows the reference for the word at the cursor.</source>
        <translation>F5 ejecuta el programa, F10 lo recorre paso a paso, F1 muestra la referencia de la palabra del cursor.</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Abrir...</translation>
    </message>
    <message>
        <source>Open a Logo program</source>
        <translation>Abrir un programa Logo</translation>
    </message>
    <message>
        <source>Logo programs (*.lgo *.txt);;All files (*)</source>
        <translation>Programas Logo (*.lgo *.txt);;Todos los archivos (*)</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Guardar &amp;como...</translation>
    </message>
    <message>
        <source>Save &amp;Picture as PNG...</source>
        <translation>Guardar la &amp;imagen como PNG...</translation>
    </message>
    <message>
        <source>&amp;Run Program</source>
        <translation>&amp;Ejecutar el programa</translation>
    </message>
    <message>
        <source>Run &amp;Selection</source>
        <translation>Ejecutar la &amp;selección</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <translation>&amp;Pausa</translation>
    </message>
    <message>
        <source>S&amp;tep</source>
        <translation>Pa&amp;so</translation>
    </message>
    <message>
        <source>St&amp;op</source>
        <translation>De&amp;tener</translation>
    </message>
    <message>
        <source>R&amp;eset Engine</source>
        <translation>&amp;Reiniciar el motor</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Buscar...</translation>
    </message>
    <message>
        <source>&amp;Reference for the Word at the Cursor</source>
        <translation>&amp;Referencia de la palabra del cursor</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Deshacer</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Rehacer</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Cor&amp;tar</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Pegar</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Seleccionar &amp;todo</translation>
    </message>
    <message>
        <source>&amp;Larger Text</source>
        <translation>Texto más &amp;grande</translation>
    </message>
    <message>
        <source>&amp;Smaller Text</source>
        <translation>Texto más &amp;pequeño</translation>
    </message>
    <message>
        <source>&amp;Usual Text Size</source>
        <translation>Tamaño de texto &amp;habitual</translation>
    </message>
    <message>
        <source>Run Program in a &amp;Fresh Engine</source>
        <translation>Ejecutar el programa en un motor &amp;nuevo</translation>
    </message>
    <message>
        <source>Run Program and Step start with an empty workspace and a clean picture, as if the workbench had just started; unchecked, they run in the engine the listener and the last run used</source>
        <translation>Ejecutar el programa y Paso empiezan con el espacio de trabajo vacío y una imagen limpia, como si el taller acabara de arrancar; sin marcar, se ejecutan en el motor que usaron la línea de entrada y la última ejecución</translation>
    </message>
    <message>
        <source>A &amp;First Lesson</source>
        <translation>Una &amp;primera lección</translation>
    </message>
    <message>
        <source>Run the whole program (F5)</source>
        <translation>Ejecutar todo el programa (F5)</translation>
    </message>
    <message>
        <source>Run the selected lines, or the cursor&apos;s line (Ctrl+Enter)</source>
        <translation>Ejecutar las líneas seleccionadas, o la línea del cursor (Ctrl+Intro)</translation>
    </message>
    <message>
        <source>Pause the run, or continue it (F6)</source>
        <translation>Pausar la ejecución, o continuarla (F6)</translation>
    </message>
    <message>
        <source>Run up to the start of the next line and wait there (F10)</source>
        <translation>Ejecutar hasta el comienzo de la línea siguiente y esperar allí (F10)</translation>
    </message>
    <message>
        <source>Stop the run (Esc)</source>
        <translation>Detener la ejecución (Esc)</translation>
    </message>
    <message>
        <source>A new engine: an empty workspace and a clean picture</source>
        <translation>Un motor nuevo: el espacio de trabajo vacío y una imagen limpia</translation>
    </message>
    <message>
        <source>Write your Logo program here, then press F5 to run it.</source>
        <translation>Escriba aquí su programa Logo y pulse F5 para ejecutarlo.</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>Buscar &amp;siguiente</translation>
    </message>
    <message>
        <source>Find Pre&amp;vious</source>
        <translation>Buscar &amp;anterior</translation>
    </message>
    <message>
        <source>This read takes the keys typed into the turtle pane.</source>
        <translation>Esta lectura toma las teclas pulsadas en el panel de la tortuga.</translation>
    </message>
    <message>
        <source>Language reference</source>
        <translation>Referencia del lenguaje</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>New &amp;Window</source>
        <translation>Nueva &amp;ventana</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>Abrir &amp;reciente</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>E&amp;jecutar</translation>
    </message>
    <message>
        <source>E&amp;xamples</source>
        <translation>E&amp;jemplos</translation>
    </message>
    <message>
        <source>The &amp;Demo&apos;s Slides</source>
        <translation>Las diapositivas de la &amp;demostración</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>Go to the &amp;Editor</source>
        <translation>Ir al &amp;editor</translation>
    </message>
    <message>
        <source>Go to the &amp;Input Line</source>
        <translation>Ir a la línea de &amp;entrada</translation>
    </message>
    <message>
        <source>Go to the &amp;Turtle Pane (while a program reads)</source>
        <translation>Ir al panel de la &amp;tortuga (mientras un programa lee)</translation>
    </message>
    <message>
        <source>&amp;Reference Panel</source>
        <translation>Panel de &amp;referencia</translation>
    </message>
    <message>
        <source>&amp;Clear the Transcript</source>
        <translation>&amp;Borrar la transcripción</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Acerca de</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Acerca de %1</translation>
    </message>
    <message>
        <source>&lt;b&gt;Quorvan Logo Workbench&lt;/b&gt;&lt;p&gt;Write, run and step through Logo programs.&lt;/p&gt;&lt;p&gt;F5 run, F6 pause and continue, F10 step, Esc stop, F1 reference.&lt;/p&gt;</source>
        <translation>&lt;b&gt;Quorvan Logo Workbench&lt;/b&gt;&lt;p&gt;Escribir, ejecutar y recorrer paso a paso programas Logo.&lt;/p&gt;&lt;p&gt;F5 ejecutar, F6 pausar y continuar, F10 paso, Esc detener, F1 referencia.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Turtle Pane &amp;Scale</source>
        <translation>&amp;Escala del panel de la tortuga</translation>
    </message>
    <message>
        <source>&amp;Largest That Fits</source>
        <translation>La mayor que &amp;quepa</translation>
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
        <translation>Ejecutar</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source> Delay per line: </source>
        <translation> Retardo por línea: </translation>
    </message>
    <message>
        <source>Slow the run down: each line of the program waits this long before it runs</source>
        <translation>Frenar la ejecución: cada línea del programa espera este tiempo antes de ejecutarse</translation>
    </message>
    <message>
        <source> none</source>
        <translation> ninguno</translation>
    </message>
    <message>
        <source> %1 ms</source>
        <translation> %1 ms</translation>
    </message>
    <message>
        <source>The program waits for input: type it in the input line and press Enter, or click the turtle pane and type there.</source>
        <translation>El programa espera una entrada: escríbala en la línea de entrada y pulse Intro, o haga clic en el panel de la tortuga y escriba allí.</translation>
    </message>
    <message>
        <source>Stopped.</source>
        <translation>Detenido.</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
    <message>
        <source>Untitled (%1)</source>
        <translation>Sin título (%1)</translation>
    </message>
    <message>
        <source>The untitled program</source>
        <translation>El programa sin título</translation>
    </message>
    <message>
        <source>%1 has changes that are not saved.</source>
        <translation>%1 tiene cambios sin guardar.</translation>
    </message>
    <message>
        <source>Save them first?</source>
        <translation>¿Guardarlos primero?</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>No se puede abrir %1: %2</translation>
    </message>
    <message>
        <source>Opened %1</source>
        <translation>%1 abierto</translation>
    </message>
    <message>
        <source>Stop the run before opening another program.</source>
        <translation>Detenga la ejecución antes de abrir otro programa.</translation>
    </message>
    <message>
        <source>Cannot save %1: %2</source>
        <translation>No se puede guardar %1: %2</translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation>%1 guardado</translation>
    </message>
    <message>
        <source>Save the program</source>
        <translation>Guardar el programa</translation>
    </message>
    <message>
        <source>(none yet)</source>
        <translation>(ninguno todavía)</translation>
    </message>
    <message>
        <source>the untitled program</source>
        <translation>el programa sin título</translation>
    </message>
    <message>
        <source>Run: lines %1 to %2 of %3</source>
        <translation>Ejecución: líneas %1 a %2 de %3</translation>
    </message>
    <message>
        <source>Step: %1</source>
        <translation>Paso: %1</translation>
    </message>
    <message>
        <source>Run: %1</source>
        <translation>Ejecución: %1</translation>
    </message>
    <message>
        <source>Nothing was run: %1</source>
        <translation>No se ejecutó nada: %1</translation>
    </message>
    <message>
        <source>A new engine: the workspace is empty and the picture clean.</source>
        <translation>Un motor nuevo: el espacio de trabajo está vacío y la imagen limpia.</translation>
    </message>
    <message>
        <source>Save the picture</source>
        <translation>Guardar la imagen</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>Imágenes PNG (*.png)</translation>
    </message>
    <message>
        <source>Cannot write the picture to %1.</source>
        <translation>No se puede escribir la imagen en %1.</translation>
    </message>
    <message>
        <source>Saved the picture as %1</source>
        <translation>Imagen guardada como %1</translation>
    </message>
    <message>
        <source> at line %1</source>
        <translation> en la línea %1</translation>
    </message>
    <message>
        <source>&amp;Continue</source>
        <translation>&amp;Continuar</translation>
    </message>
</context>
</TS>
