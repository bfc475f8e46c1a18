// Repaints the nearest enclosing Mod_MainPanel, and does nothing when no parent is one.
void Mod_Slot::refresh()
{
    if (auto* panel = findParentComponentOfClass<Mod_MainPanel>())
        panel->repaint();
}
