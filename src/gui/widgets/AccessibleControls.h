#pragma once

// Makes the controls that paint themselves known to screen readers for what they are: a link
// label as a link and the record's picture as a button, each with the action that a click or
// Enter runs; and keeps the focus on one object where Qt reports it on a text editor's viewport
// too. Called once, before any window is shown.
void installAccessibleControls();
