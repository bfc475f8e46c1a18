// Turns the icon drawings of resources/icons/button-icons.txt into the path streams the
// plug-in embeds (resources/icons/ButtonIconStreams.h), and draws a preview sheet of them.
//
//   kwcorvel_icon_streams <drawings.txt> <streams.h> [preview.png]
//
// Drawing text, one block per icon:
//   icon <name> <design width> <design height>
//   fill <SVG path data>
//   stroke <width> <mitered|curved|beveled> <butt|square|rounded> <SVG path data>
// A line that starts with blanks continues the part above it; "#" starts a comment line.
// The parts of a block are joined into one path (non-zero winding, so holes are drawn the other
// way round), made of lines, and its bounds are mapped onto (0, 0, width, height): the design
// box is the path's own bounds. A drawing whose proportions are more than 2 % off its design box is refused.

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
struct Icon
{
    juce::String name;
    float width = 0.0f, height = 0.0f;
    juce::StringArray parts;
};

juce::Array<Icon> readDrawings (const juce::File& file, juce::String& error)
{
    juce::Array<Icon> icons;
    juce::StringArray lines;
    lines.addLines (file.loadFileAsString());

    for (int i = 0; i < lines.size(); ++i)
    {
        const auto& line = lines[i];
        const auto text = line.trim();

        if (text.isEmpty() || text.startsWithChar ('#'))
            continue;

        if (juce::CharacterFunctions::isWhitespace (line[0]))
        {
            if (icons.isEmpty() || icons.getReference (icons.size() - 1).parts.isEmpty())
            {
                error = "line " + juce::String (i + 1) + ": continuation without a part";
                return {};
            }

            auto& parts = icons.getReference (icons.size() - 1).parts;
            parts.set (parts.size() - 1, parts[parts.size() - 1] + " " + text);
        }
        else if (text.startsWith ("icon "))
        {
            const auto words = juce::StringArray::fromTokens (text, " ", "");
            if (words.size() != 4)
            {
                error = "line " + juce::String (i + 1) + ": icon <name> <width> <height>";
                return {};
            }

            icons.add ({ words[1], words[2].getFloatValue(), words[3].getFloatValue(), {} });
        }
        else if ((text.startsWith ("fill ") || text.startsWith ("stroke ")) && ! icons.isEmpty())
        {
            icons.getReference (icons.size() - 1).parts.add (text);
        }
        else
        {
            error = "line " + juce::String (i + 1) + ": unknown: " + text;
            return {};
        }
    }

    return icons;
}

juce::Path partPath (const juce::String& part, juce::String& error)
{
    if (part.startsWith ("fill "))
        return juce::Drawable::parseSVGPath (part.fromFirstOccurrenceOf ("fill ", false, false));

    auto words = juce::StringArray::fromTokens (part, " ", "");
    if (words.size() < 5)
    {
        error = "stroke <width> <joint> <cap> <path>";
        return {};
    }

    const auto joint = words[2] == "curved"    ? juce::PathStrokeType::curved
                     : words[2] == "beveled"   ? juce::PathStrokeType::beveled
                                               : juce::PathStrokeType::mitered;
    const auto cap = words[3] == "rounded" ? juce::PathStrokeType::rounded
                   : words[3] == "square"  ? juce::PathStrokeType::square
                                           : juce::PathStrokeType::butt;
    const auto width = words[1].getFloatValue();
    words.removeRange (0, 4);

    juce::Path outline;
    juce::PathStrokeType (width, joint, cap)
        .createStrokedPath (outline, juce::Drawable::parseSVGPath (words.joinIntoString (" ")), {}, 4.0f);
    return outline;
}

juce::Path iconPath (const Icon& icon, juce::String& error)
{
    juce::Path path;
    for (const auto& part : icon.parts)
        path.addPath (partPath (part, error));

    if (path.isEmpty() || icon.width <= 0.0f || icon.height <= 0.0f)
    {
        error = icon.name + ": empty drawing or design box";
        return {};
    }

    // Curves become short lines: a path's bounds count the control points of its curves, which
    // reach past the drawn outline (the round caps of strokes most of all), so only a path of
    // lines fills its design box exactly. Flattened 0.25 units fine in a 1000-unit box.
    const auto toFine = path.getTransformToScaleToFit (0.0f, 0.0f, 1000.0f, 1000.0f, true);
    juce::Path lines;
    for (juce::PathFlatteningIterator i (path, toFine, 0.25f); i.next();)
    {
        if (lines.isEmpty() || i.subPathIndex == 0)
            lines.startNewSubPath (i.x1, i.y1);

        lines.lineTo (i.x2, i.y2);

        if (i.closesSubPath)
            lines.closeSubPath();
    }

    const auto bounds = lines.getBounds();
    const auto drawn = bounds.getWidth() / bounds.getHeight();
    const auto design = icon.width / icon.height;
    if (std::abs (drawn / design - 1.0f) > 0.02f)
    {
        error = icon.name + ": drawn in proportions " + juce::String (drawn / design, 4) + " of the design box";
        return {};
    }

    lines.applyTransform (lines.getTransformToScaleToFit (0.0f, 0.0f, icon.width, icon.height, false));
    lines.setUsingNonZeroWinding (true);
    return lines;
}

juce::String identifier (const juce::String& name)
{
    return name.retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") + "Icon";
}

juce::String streamArray (const juce::String& name, const juce::MemoryBlock& bytes)
{
    juce::String text = "const unsigned char " + identifier (name) + "[] = {";
    for (size_t i = 0; i < bytes.getSize(); ++i)
        text << (i % 16 == 0 ? "\n    " : " ") << "0x" << juce::String::toHexString ((int) (juce::uint8) bytes[i]).paddedLeft ('0', 2)
             << (i + 1 < bytes.getSize() ? "," : "");
    return text + "\n};\n\n";
}

void drawPreview (const juce::Array<juce::Path>& paths, const juce::File& file)
{
    constexpr int cell = 112, columns = 8;
    const int rows = (paths.size() + columns - 1) / columns;
    juce::Image image (juce::Image::RGB, columns * cell, rows * cell, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff303030));

    for (int i = 0; i < paths.size(); ++i)
    {
        const auto box = juce::Rectangle<float> ((float) (i % columns * cell), (float) (i / columns * cell), (float) cell, (float) cell);
        g.setColour (juce::Colour (0xff4e4e4e));
        g.fillRect (box.reduced (4.0f));
        g.setColour (juce::Colour (0xffe0e0e0));
        const auto& p = paths.getReference (i);
        g.fillPath (p, p.getTransformToScaleToFit (box.reduced (10.0f), true));
    }

    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: kwcorvel_icon_streams <drawings.txt> <streams.h> [preview.png]\n";
        return 2;
    }

    const auto cwd = juce::File::getCurrentWorkingDirectory();
    juce::String error;
    const auto icons = readDrawings (cwd.getChildFile (argv[1]), error);

    juce::String header = "// Generated by scripts/icon-streams from button-icons.txt: edit the drawings there, not this.\n"
                          "// Each icon is a path in the framework's stream format, two zero bytes after its end mark.\n\n"
                          "#pragma once\n\nnamespace ButtonIconStreams\n{\n";
    juce::String table = "struct Entry\n{\n    const char* name;\n    const unsigned char* data;\n    int size;\n"
                         "    float width, height;\n};\n\nconst Entry entries[] = {\n";
    juce::Array<juce::Path> paths;

    for (const auto& icon : icons)
    {
        const auto path = iconPath (icon, error);
        if (error.isNotEmpty())
            break;

        juce::MemoryOutputStream stream;
        path.writePathToStream (stream);
        stream.writeShort (0);

        header << streamArray (icon.name, stream.getMemoryBlock());
        table << "    { \"" << icon.name << "\", " << identifier (icon.name) << ", " << (int) stream.getDataSize() << ", "
              << juce::String (icon.width, 3) << "f, " << juce::String (icon.height, 3) << "f },\n";
        paths.add (path);
    }

    if (error.isNotEmpty())
    {
        std::cerr << error << "\n";
        return 1;
    }

    header << table << "};\n} // namespace ButtonIconStreams\n";

    if (! cwd.getChildFile (argv[2]).replaceWithText (header, false, false, "\n"))
        return 1;

    if (argc > 3)
        drawPreview (paths, cwd.getChildFile (argv[3]));

    std::cout << icons.size() << " icons\n";
    return 0;
}
