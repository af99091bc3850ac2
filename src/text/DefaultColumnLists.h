// The column-name lists the paste dialogs offer when the file and the dictionary name none.
#pragma once

namespace vorlane {

// The depth column's name, first in every list built from the dictionary.
constexpr char kDepthColumnName[] = "深度";
// The text layers' top and bottom columns: "顶深" top depth, "底深" bottom depth.
constexpr char kTopColumnName[] = "顶深";
constexpr char kBottomColumnName[] = "底深";

// The curve list: 56 names, 242 bytes. The five tabs before PORF belong to the list.
constexpr char kCurveDefaultList[] =
    "深度|AC|DEN|CNL|SP|GR|CAL|RXO|RT|RS|COND|RFOC|RILD|RILM|TH|U|K|POR|VSH|SW|VXO|VW|PERM|PMTC|"
    "LITY|LITH|PORW|BULK|PORT|\t\t\t\t\tPORF|HF|PF|SH|PORX|PORH|RWA|RMFA|GRAN|PB|PORE|SWXO|VM1|"
    "VM2|VMO|XMD|XSW|CVR1|CVR2|CVR3|CVR4|CVR5|CVR6|CVR7|CVR8|CVR9|CVR10";

// The discrete list: 13 names.
constexpr char kDiscreteDefaultList[] =
    "深度|Data1|Data2|Data3|Data4|Data5|Data6|Data7|Data8|Data9|Data10|Data11|Data12";

// The text-layer list, always offered as it stands (it ends with "|").
constexpr char kTextLayerColumnList[] =
    "顶深|底深|Text1|Text2|Text3|Text4|Text5|Text6|Text7|Text8|Text9|Text10|Text11|Text12|";

}  // namespace vorlane
