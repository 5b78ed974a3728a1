# Turns a stackgen program into GNU dc commands. Push the input value first
# (a minus sign is dc's underscore: _7); END prints the stack, which then
# holds the result alone.
s/^NUM -/_/
s/^NUM //
s/^POP$/sz/
s/^DUP$/d/
s/^SWP$/r/
s/^ADD$/+/
s/^SUB$/-/
s/^MUL$/*/
s|^DIV$|/|
s/^END$/f/
